#include "pages/CConfigure_Network.h"
#include "pages/ConfigPageState.h"
#include "shell/widgets/PageSurface.h"
#include "shell/widgets/CPageButton.h"
#include "shell/widgets/CProgresLong.h"

namespace {

// One set for the whole class: any object reaches the page the user sees.
ConfigPageState g_page;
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
    g_page.nModbusTcpPort = kDefaultModbusTcpPort;
    g_page.bFailed = 0;
}

BOOL CConfigure_Network::Create(CWnd* pParent)
{
    return CreatePageWindow(*this, pParent);
}

void CConfigure_Network::SetDevice(DWORD dwIp, BYTE byUnit, int nPort)
{
    g_page.SetDevice(dwIp, nPort);
    m_byUnit = byUnit;
}

void CConfigure_Network::SetSerialPort(CString strPort)
{
    g_page.SetSerialPort(strPort);
}

void CConfigure_Network::SetTcpLoadRequest(int nRequest)
{
    g_page.SetTcpLoadRequest(nRequest);
}

void CConfigure_Network::SetUsbLoadRequest(int nRequest)
{
    g_page.SetUsbLoadRequest(nRequest);
}

void CConfigure_Network::SetSelectedButton(int nButton)
{
    g_page.SetSelectedButton(nButton);
}

// The port and the last values read stay as they are.
void CConfigure_Network::Reset()
{
    g_page.Reset();
}

void CConfigure_Network::ShowButtons(BOOL bShow)
{
    ShowPageButtons(&g_arrButtons[1], 3, bShow);
}

DWORD CConfigure_Network::GetDeviceIp() { return g_page.dwDeviceIp; }
CString CConfigure_Network::GetSerialPort() { return g_page.GetSerialPort(); }
int CConfigure_Network::GetTcpLoadRequest() { return g_page.nTcpLoadRequest; }
int CConfigure_Network::GetUsbLoadRequest() { return g_page.nUsbLoadRequest; }
int CConfigure_Network::GetSelectedButton() { return g_page.nSelectedButton; }

BOOL CConfigure_Network::OnEraseBkgnd(CDC* pDC)
{
    return FillPageBackground(*this, pDC);
}
