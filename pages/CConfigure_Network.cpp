#include "pages/CConfigure_Network.h"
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
// Elements 1 to 3 are the buttons 1110 to 1112.
CPageButton g_arrButtons[4];
// Runs on a worker of the page while a load or save waits.
CProgresLong g_dlgProgress;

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
    return CreatePageWindow(*this, pParent);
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
    ShowPageButtons(&g_arrButtons[1], 3, bShow);
}

DWORD CConfigure_Network::GetDeviceIp() { return g_dwDeviceIp; }
CString CConfigure_Network::GetSerialPort() { return g_strSerialPort; }
int CConfigure_Network::GetTcpLoadRequest() { return g_nTcpLoadRequest; }
int CConfigure_Network::GetUsbLoadRequest() { return g_nUsbLoadRequest; }
int CConfigure_Network::GetSelectedButton() { return g_nSelectedButton; }

BOOL CConfigure_Network::OnEraseBkgnd(CDC* pDC)
{
    return FillPageBackground(*this, pDC);
}
