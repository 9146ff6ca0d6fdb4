#include "pages/CFinder.h"
#include "shell/widgets/PageSurface.h"
#include "shell/widgets/CPageButton.h"
#include "shell/widgets/CProgres.h"
#include <atomic>

namespace {

// One set for the whole class: any object reaches the page the user sees.
std::atomic<int> g_nListButton{0};
std::atomic<int> g_bAutoSearchDone{0};
std::atomic<int> g_bUsbSearchRequest{0};
std::atomic<int> g_bDeviceShown{0};
std::atomic<int> g_bDownloadRunning{0};
// Element 1 is the Refresh button; the others are never created.
CPageButton g_arrListButtons[4];
// Shown beside every search, without a parent.
CProgres g_dlgSearchProgress;

} // namespace

BEGIN_MESSAGE_MAP(CFinder, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CFinder::CFinder()
    : m_dwSelectedIp(0)
{
    g_nListButton = 0;
    g_bDeviceShown = 0;
    m_wndConfigureIp.SetTcpLoadRequest(0);
    m_wndConfigureIp.SetUsbLoadRequest(0);
    m_wndConfigureNetwork.SetTcpLoadRequest(0);
    m_wndArchiveLoad.SetRefreshRequest(0);
}

BOOL CFinder::Create(CWnd* pParent)
{
    return CreatePageWindow(*this, pParent);
}

void CFinder::SetSelectedButton(int nButton)
{
    g_nListButton = nButton;
}

void CFinder::SetUsbSearchRequest(int nRequest)
{
    g_bUsbSearchRequest = nRequest;
    // Back in Modbus TCP mode the automatic network search runs again.
    if (nRequest == 0)
        g_bAutoSearchDone = 0;
}

void CFinder::ShowRefreshButton(BOOL bShow)
{
    ShowPageButtons(&g_arrListButtons[1], 1, bShow);
    g_bDownloadRunning = bShow ? 0 : 1;
}

void CFinder::CloseConnection()
{
}

int CFinder::GetSelectedButton() { return g_nListButton; }
int CFinder::GetUsbSearchRequest() { return g_bUsbSearchRequest; }
int CFinder::IsAutoSearchDone() { return g_bAutoSearchDone; }
int CFinder::IsDownloadRunning() { return g_bDownloadRunning; }

BOOL CFinder::OnEraseBkgnd(CDC* pDC)
{
    return FillPageBackground(*this, pDC);
}
