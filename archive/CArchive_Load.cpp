#include "archive/CArchive_Load.h"
#include "shell/widgets/PageSurface.h"
#include "shell/widgets/CProgresLong.h"
#include <atomic>

namespace {

// One set for the whole class: any object reaches the page the user sees.
std::atomic<DWORD> g_dwArchiveIp{0};
std::atomic<int> g_bArchiveRefresh{0};
std::atomic<int> g_bArchiveUsbNotice{0};
std::atomic<int> g_nArchiveButton{0};
// Runs on a worker of the page while a connect or a download goes on.
CProgresLong g_dlgArchiveProgress;

} // namespace

BEGIN_MESSAGE_MAP(CArchive_Load, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CArchive_Load::CArchive_Load()
    : m_bBuilt(0)
{
}

BOOL CArchive_Load::Create(CWnd* pParent)
{
    if (!CreatePageWindow(*this, pParent))
        return FALSE;
    m_bBuilt = 1;
    return TRUE;
}

// Only the address is kept: the unit and the port mean nothing to FTP.
void CArchive_Load::SetDevice(DWORD dwIp, BYTE, int)
{
    g_dwArchiveIp = dwIp;
}

void CArchive_Load::SetRefreshRequest(int nRequest)
{
    g_bArchiveRefresh = nRequest;
}

void CArchive_Load::SetUsbNotice(int nRequest)
{
    g_bArchiveUsbNotice = nRequest;
}

void CArchive_Load::SetSelectedButton(int nButton)
{
    g_nArchiveButton = nButton;
}

// An open FTP session stays open.
void CArchive_Load::ResetDevice()
{
    g_bArchiveRefresh = 0;
    g_dwArchiveIp = 0;
}

DWORD CArchive_Load::GetDeviceIp() { return g_dwArchiveIp; }
int CArchive_Load::GetRefreshRequest() { return g_bArchiveRefresh; }
int CArchive_Load::GetSelectedButton() { return g_nArchiveButton; }

BOOL CArchive_Load::OnEraseBkgnd(CDC* pDC)
{
    return FillPageBackground(*this, pDC);
}
