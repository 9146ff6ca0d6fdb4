#include "pages/CConfigure_IP.h"
#include "shell/widgets/PageSurface.h"
#include "shell/widgets/CPageButton.h"
#include "shell/widgets/CProgresLong.h"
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
    if (!CreatePageWindow(*this, pParent))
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
    ShowPageButtons(&g_arrButtons[1], 4, bShow);
}

DWORD CConfigure_IP::GetDeviceIp() { return g_dwDeviceIp; }
CString CConfigure_IP::GetSerialPort() { return g_strSerialPort; }
int CConfigure_IP::GetTcpLoadRequest() { return g_nTcpLoadRequest; }
int CConfigure_IP::GetUsbLoadRequest() { return g_nUsbLoadRequest; }
int CConfigure_IP::GetSelectedButton() { return g_nSelectedButton; }

BOOL CConfigure_IP::OnEraseBkgnd(CDC* pDC)
{
    return FillPageBackground(*this, pDC);
}
