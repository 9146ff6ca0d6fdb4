/*
 * Implements page 1's window and page protocol. Every setter and static getter forwards to one
 * file-level ConfigPageState shared by all CConfigure_IP objects. The unit byte and the loaded
 * settings stay per object. Create builds the window through CreatePageWindow and marks it built,
 * and FillPageBackground paints the background.
 */
#include "pages/CConfigure_IP.h"
#include "pages/ConfigPageState.h"
#include "shell/widgets/PageSurface.h"
#include "shell/widgets/CPageButton.h"
#include "shell/widgets/CProgresLong.h"

namespace {

// One set for the whole class: any object reaches the page the user sees.
ConfigPageState g_page;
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
    // Each new object clears the shared failure flag, so it does not inherit an earlier object's
    // failure.
    g_page.bFailed = 0;
}

BOOL CConfigure_IP::Create(CWnd* pParent)
{
    if (!CreatePageWindow(*this, pParent))
        return FALSE;
    // m_bBuilt stays 0 when window creation fails.
    m_bBuilt = 1;
    return TRUE;
}

void CConfigure_IP::SetDevice(DWORD dwIp, BYTE byUnit, int nPort)
{
    // The address and port go to the shared state while the unit stays in this object, so another
    // object's SetDevice changes what the static getters return.
    g_page.SetDevice(dwIp, nPort);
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
}

void CConfigure_IP::ShowButtons(BOOL bShow)
{
    ShowPageButtons(&g_arrButtons[1], 4, bShow);
}

// Static getters read the shared state, so they report whichever object wrote it last.
DWORD CConfigure_IP::GetDeviceIp() { return g_page.dwDeviceIp; }
CString CConfigure_IP::GetSerialPort() { return g_page.GetSerialPort(); }
int CConfigure_IP::GetTcpLoadRequest() { return g_page.nTcpLoadRequest; }
int CConfigure_IP::GetUsbLoadRequest() { return g_page.nUsbLoadRequest; }
int CConfigure_IP::GetSelectedButton() { return g_page.nSelectedButton; }

BOOL CConfigure_IP::OnEraseBkgnd(CDC* pDC)
{
    return FillPageBackground(*this, pDC);
}
