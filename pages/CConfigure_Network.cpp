#include "pages/CConfigure_Network.h"
#include "shell/CPageButton.h"
#include "shell/CProgresLong.h"
#include "res/resource.h"
#include <atomic>

namespace {

// One set for the whole class: any object reaches the page the user sees.
std::atomic<DWORD> g_dwDeviceIp{0};
std::atomic<int> g_nModbusTcpPort{0};
CString g_strSerialPort;
std::atomic<int> g_nTcpLoadRequest{0};
std::atomic<int> g_nUsbLoadRequest{0};
std::atomic<int> g_nSelectedButton{0};
std::atomic<int> g_bFailed{0};
// Elements 1 to 3 are the buttons 1110 to 1112.
CPageButton g_arrButtons[4];
// Runs on a worker of the page while a load or save waits.
CProgresLong g_dlgProgress;

const COLORREF kPageBackground = RGB(244, 244, 244);
const int kDefaultModbusTcpPort = 502;

} // namespace

BEGIN_MESSAGE_MAP(CConfigure_Network, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CConfigure_Network::CConfigure_Network()
    : m_abyReadBlock(), m_abySaveBlock(), m_byUnit(0), m_nTransaction(1)
{
    g_nModbusTcpPort = kDefaultModbusTcpPort;
    g_bFailed = 0;
}

BOOL CConfigure_Network::Create(CWnd* pParent)
{
    CRect rect;
    pParent->GetWindowRect(&rect);
    LPCSTR pszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr);
    return CWnd::Create(pszClass, nullptr, WS_CHILD | WS_MAXIMIZE, rect, pParent, IDC_PAGE);
}

void CConfigure_Network::SetDevice(DWORD dwIp, BYTE byUnit, int nPort)
{
    g_dwDeviceIp = dwIp;
    m_byUnit = byUnit;
    g_nModbusTcpPort = nPort;
}

void CConfigure_Network::SetSerialPort(CString strPort)
{
    g_strSerialPort = strPort;
}

void CConfigure_Network::SetTcpLoadRequest(int nRequest)
{
    g_nTcpLoadRequest = nRequest;
}

void CConfigure_Network::SetUsbLoadRequest(int nRequest)
{
    g_nUsbLoadRequest = nRequest;
}

void CConfigure_Network::SetSelectedButton(int nButton)
{
    g_nSelectedButton = nButton;
}

// The port and the last values read stay as they are.
void CConfigure_Network::Reset()
{
    g_nTcpLoadRequest = 0;
    g_dwDeviceIp = 0;
    g_nUsbLoadRequest = 0;
    g_strSerialPort.Empty();
}

void CConfigure_Network::ShowButtons(BOOL bShow)
{
    for (int i = 1; i <= 3; ++i) {
        if (g_arrButtons[i].m_hWnd)
            g_arrButtons[i].ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}

DWORD CConfigure_Network::GetDeviceIp() { return g_dwDeviceIp; }
CString CConfigure_Network::GetSerialPort() { return g_strSerialPort; }
int CConfigure_Network::GetTcpLoadRequest() { return g_nTcpLoadRequest; }
int CConfigure_Network::GetUsbLoadRequest() { return g_nUsbLoadRequest; }
int CConfigure_Network::GetSelectedButton() { return g_nSelectedButton; }

BOOL CConfigure_Network::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, kPageBackground);
    return TRUE;
}
