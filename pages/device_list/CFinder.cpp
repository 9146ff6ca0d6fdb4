/*
 * Holds the device list page's shared state and builds the page window with its title grid, device
 * grid and Refresh button. A timer first fires after 100 ms and then every second. In Modbus TCP
 * mode, once button 1 is selected, it starts the automatic network search once; in the other mode
 * it starts a USB search for each pending request. The main window drives the page through setters
 * that change the shared flags and through static getters that read them back. Searches, selection
 * and device commands elsewhere in the class use the same state.
 */
#include "pages/device_list/CFinder.h"
#include "pages/device_list/DeviceListRows.h"
#include "pages/device_list/DeviceListState.h"
#include "platform/grid/CGridCtrl.h"
#include "widgets/CommMode.h"
#include "widgets/CPageButton.h"
#include "widgets/CProgres.h"
#include "widgets/PageSurface.h"
#include "widgets/TitleGrid.h"
#include "res/resource.h"

namespace device_list {

// The connection and device table used by both the searches and the device commands.
CEthernetConnection g_listConnection;
CUsbConnection g_listUsb;
std::atomic<int> g_nListButton{0};
std::atomic<int> g_bAutoSearchDone{0};
std::atomic<int> g_bSearchFailed{0};
std::atomic<int> g_bUsbSearchRequest{0};
std::atomic<int> g_bDeviceShown{0};
std::atomic<int> g_bDownloadRunning{0};
std::atomic<int> g_nSelectedDevice{0};
std::atomic<int> g_nRunningSearches{0};
// Set by CloseConnection and cleared by Create, so IsPageOpen turns false as soon as the page
// starts closing.
std::atomic<int> g_bClosing{0};
// Made once with the page window and kept to the end: a worker that outlives
// the window may still hold them.
CGridCtrl* g_pListTitleGrid = nullptr;
CGridCtrl* g_pDeviceGrid = nullptr;
CRect g_rectDeviceGrid(0, DEVICE_GRID_TOP, 0, DEVICE_GRID_EMPTY_BOTTOM);
// Element 1 is the Refresh button; the others are never created.
CPageButton g_arrListButtons[4];
// Shown beside every search, without a parent.
CProgres g_dlgSearchProgress;
std::mutex g_lockSearch;

namespace {
// Guards the selected-device string, which is read and written from more than one thread. The
// getter returns a copy made while the lock is held.
std::mutex g_lockSelected;
CString g_strSelectedDevice;
} // namespace

CString GetSelectedDeviceText()
{
    std::lock_guard<std::mutex> lock(g_lockSelected);
    return g_strSelectedDevice;
}

void SetSelectedDeviceText(const CString& strText)
{
    std::lock_guard<std::mutex> lock(g_lockSelected);
    g_strSelectedDevice = strText;
}

CPageButton& RefreshButton()
{
    return g_arrListButtons[1];
}

// Needs both conditions: the page has not started closing, and the main window still exists.
bool IsPageOpen()
{
    return g_bClosing == 0 && IsMainWindowAlive();
}

} // namespace device_list

using namespace device_list;

namespace {

const UINT_PTR kListTimer = 13;
// In milliseconds: the first tick comes quickly after creation, and each tick re-arms the timer
// with the poll period.
const UINT kFirstTick = 100;
const UINT kPollPeriod = 1000;
const int kTitleWidth = 787;
const int kTitleHeight = 30;
const int kRefreshLeft = 624;
const int kDeviceGridWidth = 604;
const int kDeviceGridHeight = 139;

} // namespace

BEGIN_MESSAGE_MAP(CFinder, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_NOTIFY(NM_CLICK, IDC_PAGE_GRID, OnGridClick)
    ON_NOTIFY(NM_RCLICK, IDC_PAGE_GRID, OnGridRightClick)
    ON_BN_CLICKED(IDC_REFRESH, OnRefresh)
    ON_COMMAND(ID_DEVICE_CHANGE_IP, OnChangeIp)
    ON_COMMAND(ID_DEVICE_GO_TO_WWW, OnGoToWww)
    ON_COMMAND(ID_DEVICE_RESTART, OnRestart)
    ON_COMMAND(ID_USB_DEVICE_RESTART, OnRestart)
    ON_COMMAND(ID_DEVICE_DELETE_ARCHIVE, OnDeleteArchive)
    ON_COMMAND(ID_USB_DEVICE_DELETE_ARCHIVE, OnDeleteArchive)
    ON_COMMAND(ID_DEVICE_DEFAULT_CONFIGURATION, OnDefaultConfiguration)
    ON_COMMAND(ID_USB_DEVICE_DEFAULT_CONFIGURATION, OnDefaultConfiguration)
END_MESSAGE_MAP()

CFinder::CFinder()
    : m_dwSelectedIp(0), m_changeIpParams(), m_commandParams(), m_commandDevice(), m_bCommandDeviceValid(FALSE)
{
    // This state lives at file level and is not per object, so every new page starts with no
    // selected button, no shown device and no device count, whatever an earlier page left behind.
    g_nListButton = 0;
    g_bDeviceShown = 0;
    g_listConnection.m_nDeviceCount = 0;
    m_wndConfigureIp.SetTcpLoadRequest(0);
    m_wndConfigureIp.SetUsbLoadRequest(0);
    m_wndConfigureNetwork.SetTcpLoadRequest(0);
    m_wndArchiveLoad.SetRefreshRequest(0);
}

BOOL CFinder::Create(CWnd* pParent)
{
    // Created only on the first call and never deleted here, so a later Create reuses the same
    // objects.
    if (!g_pDeviceGrid)
        g_pDeviceGrid = new CGridCtrl;
    if (!g_pListTitleGrid)
        g_pListTitleGrid = new CGridCtrl;
    if (!CreatePageWindow(*this, pParent))
        return FALSE;
    // Cleared after the page window exists, so IsPageOpen turns true again after an earlier
    // CloseConnection.
    g_bClosing = 0;

    // Each later Create is called before being combined with bBuilt, so one failure does not skip
    // the remaining controls, and the result reports whether all of them succeeded.
    BOOL bBuilt = g_pDeviceGrid->Create(CRect(0, DEVICE_GRID_TOP, kDeviceGridWidth, kDeviceGridHeight), this,
                                        IDC_PAGE_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    // Stays hidden until a search fills it.
    g_pDeviceGrid->ShowWindow(SW_HIDE);

    CString strRefresh;
    strRefresh.LoadString(IDS_REFRESH);
    // The button is 10 pixels wide per character: a 7-character label spans x 624 to 694.
    const CRect rectRefresh(kRefreshLeft, DEVICE_GRID_TOP, kRefreshLeft + 10 * strRefresh.GetLength(),
                            DEVICE_GRID_TOP + kTitleHeight);
    bBuilt = RefreshButton().Create(strRefresh, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rectRefresh, this,
                                    IDC_REFRESH) && bBuilt;
    bBuilt = g_pListTitleGrid->Create(CRect(0, 0, kTitleWidth, kTitleHeight), this, IDC_LIST_TITLE_GRID,
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP) && bBuilt;

    RefreshButton().SetContent(0, nullptr, 1);
    RefreshButton().SetToggle(1);
    RefreshButton().EnableWindow(TRUE);
    SetupTitleGrid(*g_pListTitleGrid);
    ShowTitle();
    // Starts the polling described in OnTimer.
    SetTimer(kListTimer, kFirstTick, nullptr);
    return bBuilt;
}

void CFinder::ShowTitle()
{
    CGridCtrl* pGrid = g_pListTitleGrid;
    // Also called from the commands, which may run while the title grid is missing or has no
    // window yet.
    if (!pGrid || !pGrid->m_hWnd)
        return;
    CFont font;
    font.CreateFont(13, 0, 0, 0, FW_BOLD, 0, 0, 0, EASTEUROPE_CHARSET, 0, 0, 0, FF_SWISS, "Tahoma");
    pGrid->SetTextColor(RGB(255, 255, 255));
    pGrid->SetFont(&font);
    GV_ITEM item;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.row = 0;
    item.col = 0;
    item.nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    // The title depends on the communication mode, on whether a device is shown, and on the
    // selected device's text.
    item.strText = MakeListTitle(GetCommMode(), g_bDeviceShown, GetSelectedDeviceText());
    pGrid->SetItem(&item);
    pGrid->RedrawWindow();
}

void CFinder::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A search places the grid itself when it ends.
    if (g_nRunningSearches == 0 && g_pDeviceGrid && g_pDeviceGrid->m_hWnd && (g_pDeviceGrid->GetStyle() & WS_VISIBLE))
        PlaceGrid();
    // The single title column is cx - 4 wide, so cx must be above 4 to keep it positive: cx 800
    // gives 796. The title is resized only while button 1 is selected.
    if (cx <= 4 || g_nListButton != 1 || !g_pListTitleGrid || !g_pListTitleGrid->m_hWnd)
        return;
    g_pListTitleGrid->SetColumnCount(1);
    g_pListTitleGrid->MoveWindow(0, 0, cx, kTitleHeight);
    g_pListTitleGrid->SetColumnWidth(0, cx - 4);
}

BOOL CFinder::OnEraseBkgnd(CDC* pDC)
{
    return FillPageBackground(*this, pDC);
}

void CFinder::OnTimer(UINT_PTR nIdEvent)
{
    if (nIdEvent != kListTimer)
        return;
    if (GetCommMode() == COMM_MODE_MODBUS_TCP) {
        if (g_nListButton == 1 && g_bAutoSearchDone == 0) {
            // Set before the search starts, so later ticks do not start another one.
            // SetUsbSearchRequest(0) clears it.
            g_bAutoSearchDone = 1;
            g_listConnection.Close();
            // Keeps whatever setting up the broadcast sockets returned, for the search to read.
            g_bSearchFailed = g_listConnection.CreateSearchSockets(UDP_SEARCH_PORT, FD_WRITE, SO_BROADCAST);
            StartNetworkSearch();
        }
    } else if (g_bUsbSearchRequest == 1) {
        // Cleared before the search starts, so one request starts exactly one search.
        g_bUsbSearchRequest = 0;
        StartUsbSearch();
    }
    // Setting the same timer id again replaces the 100 ms first tick with the one-second period.
    SetTimer(kListTimer, kPollPeriod, nullptr);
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
    ShowPageButtons(&RefreshButton(), 1, bShow);
    // A hidden Refresh button marks a running download, and showing it again clears the mark.
    g_bDownloadRunning = bShow ? 0 : 1;
}

void CFinder::CloseConnection()
{
    // Set before the connection closes, so workers that check IsPageOpen stop touching the page
    // first.
    g_bClosing = 1;
    g_listConnection.Close();
}

int CFinder::GetSelectedButton() { return g_nListButton; }
int CFinder::GetUsbSearchRequest() { return g_bUsbSearchRequest; }
int CFinder::IsAutoSearchDone() { return g_bAutoSearchDone; }
int CFinder::IsDownloadRunning() { return g_bDownloadRunning; }
int CFinder::IsDeviceShown() { return g_bDeviceShown; }
CString CFinder::GetSelectedDevice() { return GetSelectedDeviceText(); }
int CFinder::GetRunningSearches() { return g_nRunningSearches; }
