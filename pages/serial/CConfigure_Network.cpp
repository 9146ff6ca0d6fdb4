/*
 * The serial page's window and the state its other files share: the page state lives in a
 * function-local static, while the grids, buttons, progress dialog, connections and the operation
 * object are file-level objects that the form, load and save code reach directly. Create builds
 * the title grid, the settings grid and three buttons, then arms a repeating request timer. That
 * timer starts a load when button 3 is selected and a load request is pending. Load and save waits
 * run on their own timers, and each tick goes through OnWaitTick, which either runs the TCP or USB
 * transfer or ends with a connection failure. EndOperation closes out each of these paths.
 */
#include "pages/serial/CConfigure_Network.h"
#include "pages/serial/SerialPageState.h"
#include "platform/mfc/AfxMessageBox.h"
#include "widgets/CommMode.h"
#include "widgets/PageSurface.h"
#include "widgets/TitleGrid.h"
#include "res/resource.h"

namespace serial_page {

// The state is built on the first call, so g_operation's initializer below gets a constructed
// state even though both are statics of this file.
ConfigPageState& State()
{
    static ConfigPageState state;
    return state;
}

CGridCtrl* g_pGrid = nullptr;
CGridCtrl* g_pTitleGrid = nullptr;
// Create fills slots 1 to 3 with Save, Restart and Load, in kButtons order, and leaves slot 0
// uncreated. OnCommand finds a button by its id's offset from IDC_SERIAL_SAVE plus one.
CPageButton g_arrButtons[4];
CProgresLong g_dlgProgress;
// The top-left corner stays fixed; FitGridToCells moves right and bottom to match the grid's
// cells.
CRect g_rectGrid(10, 50, 314, 320);
// FillLabels clears it and ShowValues sets it; ValidateFields refuses a save while it is FALSE.
std::atomic<BOOL> g_bValuesLoaded{FALSE};
CEthernetConnection g_connection;
CUsbConnection g_usb;
// Its hiding routine runs on the page's thread, anchored on a button whose
// object lives as long as the program.
PageOperation g_operation(State(), g_dlgProgress, g_connection, g_arrButtons[3],
                          [] { CConfigure_Network::ShowPageControls(FALSE); });

} // namespace serial_page

using namespace serial_page;

namespace {

// This is the standard Modbus TCP port; each new page object writes it into the shared state,
// replacing any port set earlier.
const int kDefaultModbusTcpPort = 502;

struct PageButtonLayout
{
    UINT nId;
    UINT nCaptionId;
    RECT rect;
};

// Entry i is created as g_arrButtons[i + 1]. The rectangles stack Load at the top, Restart in the
// middle and Save at the bottom.
const PageButtonLayout kButtons[] = {
    {IDC_SERIAL_SAVE, IDS_SAVE_CONFIGURATION, {400, 150, 550, 180}},
    {IDC_SERIAL_RESTART, IDS_RESTART, {400, 100, 550, 130}},
    {IDC_SERIAL_LOAD, IDS_LOAD_CONFIGURATION, {400, 50, 550, 80}},
};

} // namespace

BEGIN_MESSAGE_MAP(CConfigure_Network, CWnd)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CConfigure_Network::CConfigure_Network()
    : m_abyReadBlock(), m_abySaveBlock(), m_byUnit(0), m_nTransaction(1)
{
    State().nModbusTcpPort = kDefaultModbusTcpPort;
    State().bFailed = 0;
}

BOOL CConfigure_Network::Create(CWnd* pParent)
{
    // The grids outlive a page window, as the program's static objects do.
    if (!g_pGrid)
        g_pGrid = new CGridCtrl;
    if (!g_pTitleGrid)
        g_pTitleGrid = new CGridCtrl;
    // The page window must exist before the grids and buttons can be created with it as their
    // parent.
    if (!CreatePageWindow(*this, pParent))
        return FALSE;

    const DWORD dwGridStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    g_pTitleGrid->Create(CRect(0, 0, 787, 30), this, IDC_TITLE_GRID, dwGridStyle);
    // The rectangle is reset because an earlier Create's FitGridToCells may have resized it.
    g_rectGrid = CRect(10, 50, 314, 320);
    g_pGrid->Create(g_rectGrid, this, IDC_PAGE_GRID, dwGridStyle);

    for (int i = 0; i < 3; ++i) {
        CPageButton& button = g_arrButtons[i + 1];
        CString strCaption;
        strCaption.LoadString(kButtons[i].nCaptionId);
        button.Create(strCaption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kButtons[i].rect, this, kButtons[i].nId);
        button.SetContent(0, nullptr, 1);
        button.SetToggle(TRUE);
        button.EnableWindow(TRUE);
    }

    // Order matters here: the title grid is set up before its text is written, and FitGridToCells
    // measures the rows that FillLabels inserts.
    SetupTitleGrid(*g_pTitleGrid);
    ShowTitle();
    FillLabels();
    FitGridToCells();
    // The timer is armed last, once the grids it may fill exist.
    SetTimer(TIMER_REQUESTS, REQUEST_PERIOD_MS);
    return TRUE;
}

void CConfigure_Network::SetDevice(DWORD dwIp, BYTE byUnit, int nPort)
{
    State().SetDevice(dwIp, nPort);
    m_byUnit = byUnit;
}

void CConfigure_Network::SetSerialPort(CString strPort)
{
    State().SetSerialPort(strPort);
}

void CConfigure_Network::SetTcpLoadRequest(int nRequest)
{
    State().SetTcpLoadRequest(nRequest);
}

void CConfigure_Network::SetUsbLoadRequest(int nRequest)
{
    State().SetUsbLoadRequest(nRequest);
}

void CConfigure_Network::SetSelectedButton(int nButton)
{
    State().SetSelectedButton(nButton);
}

// The port and the last values read stay as they are; the form is empty again.
void CConfigure_Network::Reset()
{
    State().Reset();
    ShowTitle();
    FillLabels();
}

void CConfigure_Network::ShowButtons(BOOL bShow)
{
    ShowPageButtons(&g_arrButtons[1], 3, bShow);
}

DWORD CConfigure_Network::GetDeviceIp() { return State().dwDeviceIp; }
CString CConfigure_Network::GetSerialPort() { return State().GetSerialPort(); }
int CConfigure_Network::GetModbusTcpPort() { return State().nModbusTcpPort; }
int CConfigure_Network::GetTcpLoadRequest() { return State().nTcpLoadRequest; }
int CConfigure_Network::GetUsbLoadRequest() { return State().nUsbLoadRequest; }
int CConfigure_Network::GetSelectedButton() { return State().nSelectedButton; }

BOOL CConfigure_Network::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    // The range test requires the ids of Save, Restart and Load to be consecutive, in that order.
    if (nId < IDC_SERIAL_SAVE || nId > IDC_SERIAL_LOAD || HIWORD(wParam) != BN_CLICKED)
        return CWnd::OnCommand(wParam, lParam);
    // Save and Restart act right after a click on them, when the button
    // holds the focus and is neither pressed nor checked.
    const BOOL bClicked = g_arrButtons[nId - IDC_SERIAL_SAVE + 1].GetState() == BST_FOCUS;
    // Load answers every click, whatever the button's state.
    if (nId == IDC_SERIAL_SAVE && bClicked)
        Save();
    else if (nId == IDC_SERIAL_RESTART && bClicked)
        Restart();
    else if (nId == IDC_SERIAL_LOAD)
        OnLoadButton();
    return TRUE;
}

void CConfigure_Network::OnTimer(UINT_PTR nIdEvent)
{
    switch (nIdEvent) {
    case TIMER_REQUESTS:
        // The timer is stopped while the tick works and re-armed at the end, so a tick arriving
        // during a message box shown by the load cannot start a second load.
        KillTimer(TIMER_REQUESTS);
        if (State().nSelectedButton == 3) {
            // The TCP request is cleared inside StartLoad, while the USB request is cleared here
            // after Load.
            if (GetCommMode() == COMM_MODE_MODBUS_TCP && State().nTcpLoadRequest == 1) {
                Load();
            } else if (GetCommMode() == COMM_MODE_USB && State().nUsbLoadRequest == 1) {
                g_pGrid->DeleteAllItems();
                Load();
                State().nUsbLoadRequest = 0;
            }
        }
        SetTimer(TIMER_REQUESTS, REQUEST_PERIOD_MS);
        break;
    case TIMER_LOAD_WAIT:
        OnLoadWait();
        break;
    case TIMER_SAVE_WAIT:
        OnSaveWait();
        break;
    default:
        break;
    }
}

// One tick of a load's or a save's wait: the transfer once the connection
// stands (at once over USB), "Failed to connect" after the 30 ticks.
void CConfigure_Network::OnWaitTick(UINT_PTR nTimer, void (CConfigure_Network::*pfnOverTcp)(),
                                    void (CConfigure_Network::*pfnOverUsb)())
{
    const BOOL bTcp = GetCommMode() == COMM_MODE_MODBUS_TCP;
    // WAIT_GOES_ON leaves the timer running, so the next tick asks again.
    switch (g_operation.OnWaitTick()) {
    case PageOperation::WAIT_READY:
        KillTimer(nTimer);
        (this->*(bTcp ? pfnOverTcp : pfnOverUsb))();
        break;
    case PageOperation::WAIT_TIMED_OUT:
        KillTimer(nTimer);
        if (bTcp)
            g_operation.CloseConnection();
        else
            g_usb.Close();
        EndOperation(IDS_FAILED_TO_CONNECT);
        break;
    case PageOperation::WAIT_GOES_ON:
        break;
    }
}

// The progress ends and the controls come back before the last message.
void CConfigure_Network::EndOperation(UINT nMessageId)
{
    // Ending the progress and showing the controls before the message box keeps the page usable
    // behind the box.
    g_operation.EndProgress();
    ShowPageControls(TRUE);
    if (nMessageId)
        AfxMessageBox(nMessageId, MB_OK);
}

void CConfigure_Network::OnSize(UINT nType, int cx, int cy)
{
    CWnd::Default();
    (void)nType;
    (void)cy;
    // The column width is cx - 4, so a window 787 pixels wide gets a 783-pixel column; the guard
    // keeps that width positive.
    if (cx > 4 && g_pTitleGrid && g_pTitleGrid->IsWindow()) {
        g_pTitleGrid->SetColumnCount(1);
        g_pTitleGrid->MoveWindow(0, 0, cx, 30);
        g_pTitleGrid->SetColumnWidth(0, cx - 4);
    }
}

BOOL CConfigure_Network::OnEraseBkgnd(CDC* pDC)
{
    return FillPageBackground(*this, pDC);
}
