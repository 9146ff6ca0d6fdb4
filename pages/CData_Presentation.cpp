/*
 * Keeps the page's protocol state in file-level atomics shared by every object of the class: the
 * setters write it and the static getters read it back, whichever object calls. Window creation
 * and background painting go through the shared page helpers.
 */
#include "pages/CData_Presentation.h"
#include "shell/widgets/PageSurface.h"
#include <atomic>

namespace {

// One set for the whole class: any object reaches the page the user sees.
std::atomic<DWORD> g_dwDataIp{0};
std::atomic<int> g_nDataButton{0};
std::atomic<int> g_bDataLoadRequest{0};
std::atomic<int> g_bDataValuesRequest{0};

} // namespace

BEGIN_MESSAGE_MAP(CData_Presentation, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CData_Presentation::CData_Presentation()
{
    // Constructing any object clears the shared load request and button for all objects; the
    // device address stays.
    g_bDataLoadRequest = 0;
    g_nDataButton = 0;
}

BOOL CData_Presentation::Create(CWnd* pParent)
{
    return CreatePageWindow(*this, pParent);
}

void CData_Presentation::SetSelectedButton(int nButton)
{
    g_nDataButton = nButton;
}

void CData_Presentation::SetDevice(DWORD dwIp)
{
    g_dwDataIp = dwIp;
}

void CData_Presentation::SetLoadRequest(int nRequest)
{
    g_bDataLoadRequest = nRequest;
    // Any load request, even 0, also clears the values request.
    g_bDataValuesRequest = 0;
}

void CData_Presentation::Reset()
{
    // Only the load request is cleared; the button and device address stay.
    g_bDataLoadRequest = 0;
}

int CData_Presentation::GetSelectedButton() { return g_nDataButton; }
int CData_Presentation::GetLoadRequest() { return g_bDataLoadRequest; }

BOOL CData_Presentation::OnEraseBkgnd(CDC* pDC)
{
    return FillPageBackground(*this, pDC);
}
