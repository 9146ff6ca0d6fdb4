#include "pages/CConfigure_IP.h"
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
// Elements 1 to 4 are the buttons 1100 to 1103.
CPageButton g_arrButtons[5];
// Runs on a worker of the page while a load or save waits.
CProgresLong g_dlgProgress;

const COLORREF kPageBackground = RGB(244, 244, 244);

} // namespace

BEGIN_MESSAGE_MAP(CConfigure_IP, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CConfigure_IP::CConfigure_IP()
    : m_abyMac(), m_abyIp(), m_abyMask(), m_abyGateway(), m_abyDhcp(), m_abyRate(), m_abyWebPort(),
      m_abyFtpCommandPort(), m_abyFtpDataPort(), m_achName(), m_achDescription(), m_bBuilt(0),
      m_byUnit(0), m_nDhcp(0), m_nTransaction(0)
{
    g_bFailed = 0;
}

BOOL CConfigure_IP::Create(CWnd* pParent)
{
    CRect rect;
    pParent->GetWindowRect(&rect);
    LPCSTR pszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CWnd::Create(pszClass, nullptr, WS_CHILD | WS_MAXIMIZE, rect, pParent, IDC_PAGE))
        return FALSE;
    m_bBuilt = 1;
    return TRUE;
}

void CConfigure_IP::SetDevice(DWORD dwIp, BYTE byUnit, int nPort)
{
    g_dwDeviceIp = dwIp;
    m_byUnit = byUnit;
    g_nModbusTcpPort = nPort;
}

void CConfigure_IP::SetSerialPort(CString strPort)
{
    g_strSerialPort = strPort;
}

void CConfigure_IP::SetTcpLoadRequest(int nRequest)
{
    g_nTcpLoadRequest = nRequest;
}

void CConfigure_IP::SetUsbLoadRequest(int nRequest)
{
    g_nUsbLoadRequest = nRequest;
}

void CConfigure_IP::SetSelectedButton(int nButton)
{
    g_nSelectedButton = nButton;
}

void CConfigure_IP::Reset()
{
    g_nTcpLoadRequest = 0;
    g_dwDeviceIp = 0;
    g_nUsbLoadRequest = 0;
    g_strSerialPort.Empty();
}

void CConfigure_IP::ShowButtons(BOOL bShow)
{
    for (int i = 1; i <= 4; ++i) {
        if (g_arrButtons[i].m_hWnd)
            g_arrButtons[i].ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}

DWORD CConfigure_IP::GetDeviceIp() { return g_dwDeviceIp; }
CString CConfigure_IP::GetSerialPort() { return g_strSerialPort; }
int CConfigure_IP::GetTcpLoadRequest() { return g_nTcpLoadRequest; }
int CConfigure_IP::GetUsbLoadRequest() { return g_nUsbLoadRequest; }
int CConfigure_IP::GetSelectedButton() { return g_nSelectedButton; }

BOOL CConfigure_IP::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, kPageBackground);
    return TRUE;
}
