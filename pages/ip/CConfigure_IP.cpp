/*
 * Builds and drives the IP settings page. Its state lives in namespace-level objects shared by
 * every object of the class: the page state g_page, the grids, the connection, the buttons and the
 * wait operation g_operation. Create builds the title grid, the settings grid and four owner-drawn
 * buttons. It then starts two timers: one polls the load requests set by the device list, the
 * other checks the DHCP choice. The load, save and default-MAC waits each tick on their own timer
 * into g_operation, and when a wait ends the step that matches the timer and the transport runs.
 */
#include "pages/ip/CConfigure_IP.h"
#include "pages/ip/IpPageState.h"
#include "widgets/CommMode.h"
#include "widgets/PageSurface.h"
#include "widgets/TitleGrid.h"
#include "res/resource.h"

namespace ip_page {

// One page state for all objects of the class: setters write it and the timers read it.
ConfigPageState g_page;
CGridCtrl* g_pGrid = nullptr;
CGridCtrl* g_pTitleGrid = nullptr;
CEthernetConnection g_connection;
CPageButton g_arrButtons[BUTTON_SLOTS];
CProgresLong g_dlgProgress;
CRect g_rectGrid(10, 50, 314, 396);
BYTE g_abySaveBlock[IP_SAVE_BLOCK_SIZE];
CCommonWnds g_common;
CUsbConnection g_usb;

namespace {

void HideControls()
{
    CConfigure_IP::ShowPageControls(0, 1);
}

} // namespace

// The load button lives as long as the program, and its window as long as the page.
PageOperation g_operation(g_page, g_dlgProgress, g_connection, g_arrButtons[BUTTON_LOAD], HideControls);

} // namespace ip_page

using namespace ip_page;

namespace {

const UINT kFirstRequestDelayMs = 500;
const UINT kRequestPeriodMs = 1000;
const UINT kDhcpChoicePeriodMs = 300;

struct ButtonPlace
{
    int nSlot;
    UINT nId;
    UINT nTextId;
    CRect rect;
    BOOL bVisible;
};

// Slots in g_arrButtons with their IDs, captions and rectangles. The default-MAC button starts
// hidden, and its width comes from its text.
const ButtonPlace kButtons[] = {
    {BUTTON_SAVE, IDC_IP_SAVE, IDS_SAVE_CONFIGURATION, CRect(400, 150, 550, 180), TRUE},
    {BUTTON_RESTART, IDC_IP_RESTART, IDS_RESTART, CRect(400, 100, 550, 130), TRUE},
    {BUTTON_DEFAULT_MAC, IDC_IP_DEFAULT_MAC, IDS_SET_DEFAULT_MAC, CRect(318, 259, 318, 279), FALSE},
    {BUTTON_LOAD, IDC_IP_LOAD, IDS_LOAD_CONFIGURATION, CRect(400, 50, 550, 80), TRUE},
};

// The default-MAC button is as wide as its text, 8 pixels a character.
const int kPixelsPerCharacter = 8;


} // namespace

BEGIN_MESSAGE_MAP(CConfigure_IP, CWnd)
    ON_COMMAND_RANGE(IDC_IP_SAVE, IDC_IP_LOAD, OnCommand)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// The grid pointers are left alone: window-less objects of the class are
// made after the page has been built too.
CConfigure_IP::CConfigure_IP()
    : m_abyMac(), m_abyIp(), m_abyMask(), m_abyGateway(), m_abyDhcp(), m_abyRate(), m_abyWebPort(),
      m_abyFtpCommandPort(), m_abyFtpDataPort(), m_achName(), m_achDescription(), m_bBuilt(0),
      m_byUnit(0), m_nDhcp(0), m_nTransaction(0)
{
    // Every construction clears the shared failure flag, including construction of the window-less
    // objects.
    g_page.bFailed = 0;
}

BOOL CConfigure_IP::Create(CWnd* pParent)
{
    // The grids are allocated once and kept across objects. They are created as windows below only
    // if the page window is.
    if (!g_pGrid)
        g_pGrid = new CGridCtrl;
    if (!g_pTitleGrid)
        g_pTitleGrid = new CGridCtrl;
    if (!CreatePageWindow(*this, pParent))
        return FALSE;
    g_pTitleGrid->Create(CRect(0, 0, 787, 30), this, IDC_IP_TITLE_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    g_pGrid->Create(g_rectGrid, this, IDC_PAGE_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    g_pGrid->SetGridBkColor(RGB(255, 255, 255));
    for (const ButtonPlace& place : kButtons) {
        CString strCaption;
        strCaption.LoadString(place.nTextId);
        CRect rect = place.rect;
        if (place.nId == IDC_IP_DEFAULT_MAC)
            rect.right = rect.left + kPixelsPerCharacter * strCaption.GetLength();
        CPageButton& button = g_arrButtons[place.nSlot];
        button.Create(strCaption, WS_CHILD | BS_OWNERDRAW | (place.bVisible ? WS_VISIBLE : 0), rect, this, place.nId);
        button.SetContent(0, strCaption, 0);
        button.SetToggle(1);
        button.EnableWindow(TRUE);
    }
    g_arrButtons[BUTTON_LOAD].ShowWindow(SW_SHOW);
    ShowTitle();
    SetupTitleGrid(*g_pTitleGrid);
    FillLabels();
    FitGridToCells();
    // Set before the timers start; OnSize uses it to decide whether to fit the title grid.
    m_bBuilt = 1;
    // The first request check comes after 500 ms, and each tick re-arms it at 1000 ms.
    SetTimer(TIMER_REQUESTS, kFirstRequestDelayMs, nullptr);
    SetTimer(TIMER_DHCP_CHOICE, kDhcpChoicePeriodMs, nullptr);
    return TRUE;
}

void CConfigure_IP::SetDevice(DWORD dwIp, BYTE byUnit, int nPort)
{
    g_page.SetDevice(dwIp, nPort);
    // The address and port go to the shared state, while the unit byte stays with this object.
    m_byUnit = byUnit;
}

void CConfigure_IP::SetSerialPort(CString strPort)
{
    g_page.SetSerialPort(strPort);
}

void CConfigure_IP::SetTcpLoadRequest(int nRequest)
{
    g_page.SetTcpLoadRequest(nRequest);
}

void CConfigure_IP::SetUsbLoadRequest(int nRequest)
{
    g_page.SetUsbLoadRequest(nRequest);
}

void CConfigure_IP::SetSelectedButton(int nButton)
{
    g_page.SetSelectedButton(nButton);
}

void CConfigure_IP::Reset()
{
    g_page.Reset();
    FillLabels();
    ShowTitle();
}

void CConfigure_IP::ShowButtons(BOOL bShow)
{
    ShowPageButtons(&g_arrButtons[BUTTON_SAVE], BUTTON_SLOTS - 1, bShow);
}

DWORD CConfigure_IP::GetDeviceIp() { return g_page.dwDeviceIp; }
CString CConfigure_IP::GetSerialPort() { return g_page.GetSerialPort(); }
int CConfigure_IP::GetTcpLoadRequest() { return g_page.nTcpLoadRequest; }
int CConfigure_IP::GetUsbLoadRequest() { return g_page.nUsbLoadRequest; }
int CConfigure_IP::GetSelectedButton() { return g_page.nSelectedButton; }

// Save and Restart act only on a plain click: the button has the focus and is
// neither held down nor checked.
void CConfigure_IP::OnCommand(UINT nId)
{
    switch (nId) {
    case IDC_IP_SAVE:
        if (g_arrButtons[BUTTON_SAVE].GetState() == BST_FOCUS)
            Save();
        break;
    case IDC_IP_RESTART:
        if (g_arrButtons[BUTTON_RESTART].GetState() == BST_FOCUS)
            Restart();
        break;
    case IDC_IP_DEFAULT_MAC:
        OnDefaultMacButton();
        break;
    case IDC_IP_LOAD:
        OnLoadButton();
        break;
    }
}

void CConfigure_IP::OnTimer(UINT_PTR nIdEvent)
{
    switch (nIdEvent) {
    case TIMER_REQUESTS:
        // Loads only while the selected button is 2. Over TCP the request flag is not cleared
        // here, so a load follows each tick while it stays 1. A USB request is cleared first,
        // giving one load per request.
        if (g_page.nSelectedButton == 2) {
            if (OverTcp()) {
                if (g_page.nTcpLoadRequest == 1)
                    Load();
            } else if (g_page.nUsbLoadRequest == 1) {
                g_page.nUsbLoadRequest = 0;
                Load();
            }
        }
        // Re-arming with the same ID replaces the 500 ms first delay with a 1 s period.
        SetTimer(TIMER_REQUESTS, kRequestPeriodMs, nullptr);
        break;
    case TIMER_DHCP_CHOICE:
        CheckDhcpChoice();
        break;
    case TIMER_LOAD_WAIT:
    case TIMER_SAVE_WAIT:
    case TIMER_DEFAULT_MAC_WAIT:
        OnWaitTick(nIdEvent);
        break;
    }
}

// The load, the save and the default MAC wait alike; each has its own timer.
void CConfigure_IP::OnWaitTick(UINT_PTR nTimer)
{
    const PageOperation::WaitStep step = g_operation.OnWaitTick();
    // Still waiting, so the timer keeps running.
    if (step == PageOperation::WAIT_GOES_ON)
        return;
    // Stops this wait's timer after both success and time-out.
    KillTimer(nTimer);
    if (step == PageOperation::WAIT_TIMED_OUT) {
        OnWaitTimedOut();
        return;
    }
    const BOOL bOverTcp = OverTcp();
    if (nTimer == TIMER_LOAD_WAIT) {
        if (bOverTcp)
            FinishTcpLoad();
        else
            LoadOverUsb();
    } else if (nTimer == TIMER_SAVE_WAIT) {
        if (bOverTcp)
            FinishTcpSave();
        else
            SaveOverUsb();
    } else {
        // The default-MAC wait has only a USB finish.
        SetDefaultMacOverUsb();
    }
}

BOOL CConfigure_IP::OverTcp()
{
    return GetCommMode() == COMM_MODE_MODBUS_TCP;
}

void CConfigure_IP::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Skipped for a width under 5, before the title grid exists, or when the page is neither
    // selected (button 2) nor built.
    if (cx < 5 || !g_pTitleGrid || (g_page.nSelectedButton != 2 && m_bBuilt != 1))
        return;
    g_pTitleGrid->SetColumnCount(1);
    g_pTitleGrid->MoveWindow(0, 0, cx, 30);
    // One column spanning the page, 4 pixels narrower than the window.
    g_pTitleGrid->SetColumnWidth(0, cx - 4);
}

BOOL CConfigure_IP::OnEraseBkgnd(CDC* pDC)
{
    return FillPageBackground(*this, pDC);
}
