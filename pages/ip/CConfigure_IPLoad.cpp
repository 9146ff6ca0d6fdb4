#include "pages/ip/CConfigure_IP.h"
#include "pages/ip/IpPageState.h"
#include "comm/ModbusRtuExchange.h"
#include "comm/ModbusTcpExchange.h"
#include "platform/mfc/AfxMessageBox.h"
#include "res/resource.h"
#include <cstring>

using namespace ip_page;

namespace {

// Data byte k of REG_NETWORK_SETTINGS: byte 9 + k of a Modbus TCP reply, 3 + k of an RTU reply.
constexpr int TCP_DATA_OFFSET = 9;
constexpr int RTU_DATA_OFFSET = 3;
constexpr DWORD USB_LOAD_REPLY_LENGTH = 85;

enum NetworkDataOffset
{
    DATA_MAC = 0,
    DATA_IP_ADDRESS = 6,
    DATA_SUBNET_MASK = 10,
    DATA_GATEWAY = 14,
    DATA_DHCP = 18,
    DATA_RATE = 20,
    DATA_WEB_PORT = 26,
    DATA_FTP_COMMAND_PORT = 30,
    DATA_FTP_DATA_PORT = 32,
    DATA_NAME = 50,
    DATA_DESCRIPTION = 58,
};

void FilterText(const BYTE* pbySource, int nLength, char* pachText)
{
    for (int i = 0; i < nLength; ++i)
        pachText[i] = static_cast<char>(CCommonWnds::FilterTextChar(pbySource[i]));
}


} // namespace

void CConfigure_IP::Load()
{
    StartLoad(TRUE);
}

void CConfigure_IP::OnLoadButton()
{
    StartLoad(FALSE);
}

// A load asked for by the timer writes the title anew; the button leaves it.
void CConfigure_IP::StartLoad(BOOL bFromRequest)
{
    if (OverTcp()) {
        if (g_page.dwDeviceIp == 0) {
            if (bFromRequest)
                g_page.nTcpLoadRequest = 0;
            AfxMessageBox(IDS_NO_DEVICE_SELECTED, MB_OK);
            return;
        }
        SetTimer(TIMER_LOAD_WAIT, PageOperation::WAIT_PERIOD_MS, nullptr);
        g_operation.StartProgressThread(TRUE);
        if (bFromRequest)
            ShowTitle();
        FillLabels();
        g_page.nTcpLoadRequest = 0;
        g_operation.StartConnectThread();
        return;
    }
    if (RefuseWithoutSerialPort())
        return;
    SetTimer(TIMER_LOAD_WAIT, PageOperation::WAIT_PERIOD_MS, nullptr);
    g_operation.StartProgressThread(FALSE);
    if (bFromRequest) {
        ShowTitle();
        FillLabels();
    }
}

// Without a USB device chosen a USB command has nothing to talk to.
BOOL CConfigure_IP::RefuseWithoutSerialPort()
{
    if (g_page.HasSerialPort())
        return FALSE;
    ShowTitle();
    FillLabels();
    g_page.nUsbLoadRequest = 0;
    AfxMessageBox(IDS_NO_DEVICE_SELECTED, MB_OK);
    return TRUE;
}

// Every wait gives up the same way; the device stays chosen.
void CConfigure_IP::OnWaitTimedOut()
{
    g_operation.EndProgress();
    ShowPageControls(1, OverTcp() ? 0 : 1);
    FillLabels();
    ShowTitle();
    AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
    g_operation.CloseConnection();
}

void CConfigure_IP::FinishTcpLoad()
{
    if (g_connection.m_nErrorState == 0) {
        if (ReadOverTcp(m_nTransaction))
            ShowValues();
        ++m_nTransaction;
    }
    g_pGrid->Invalidate();
    const int nState = g_connection.m_nErrorState;
    g_operation.EndProgress();
    ShowPageControls(1, 0);
    g_operation.CloseConnection();
    // A connect that failed (1) ends the load without a word.
    if (nState == 2 || nState == 3) {
        AfxMessageBox(nState == 2 ? IDS_FAILED_TO_SEND_MESSAGE : IDS_FAILED_TO_CONNECT, MB_OK);
        ShowTitle();
        FillLabels();
    }
}

// Only a reply to this very read is taken: after an exception, or a reply
// that answers something else, the form stays empty rather than showing (and
// later saving back) bytes that are no settings.
BOOL CConfigure_IP::ReadOverTcp(int nTransaction)
{
    const BOOL bRead = ReadRegistersOverTcp(g_connection, g_page.nModbusTcpPort, g_page.dwDeviceIp, nTransaction,
                                            m_byUnit, REG_NETWORK_SETTINGS, REG_NETWORK_SETTINGS_COUNT);
    if (g_connection.m_nErrorState != 0)
        return FALSE;
    const BYTE* pbyReply = g_connection.m_abyReceive;
    m_frame.CheckException(FUNCTION_READ_REGISTERS, pbyReply[7], pbyReply[8]);
    if (!bRead)
        return FALSE;
    TakeSettings(pbyReply + TCP_DATA_OFFSET);
    return TRUE;
}

void CConfigure_IP::TakeSettings(const BYTE* pbyData)
{
    std::memcpy(m_abyMac, pbyData + DATA_MAC, sizeof m_abyMac);
    std::memcpy(m_abyIp, pbyData + DATA_IP_ADDRESS, sizeof m_abyIp);
    std::memcpy(m_abyMask, pbyData + DATA_SUBNET_MASK, sizeof m_abyMask);
    std::memcpy(m_abyGateway, pbyData + DATA_GATEWAY, sizeof m_abyGateway);
    std::memcpy(m_abyDhcp, pbyData + DATA_DHCP, sizeof m_abyDhcp);
    std::memcpy(m_abyRate, pbyData + DATA_RATE, sizeof m_abyRate);
    std::memcpy(m_abyWebPort, pbyData + DATA_WEB_PORT, sizeof m_abyWebPort);
    std::memcpy(m_abyFtpCommandPort, pbyData + DATA_FTP_COMMAND_PORT, sizeof m_abyFtpCommandPort);
    std::memcpy(m_abyFtpDataPort, pbyData + DATA_FTP_DATA_PORT, sizeof m_abyFtpDataPort);
    FilterText(pbyData + DATA_NAME, sizeof m_achName, m_achName);
    FilterText(pbyData + DATA_DESCRIPTION, sizeof m_achDescription, m_achDescription);
}

void CConfigure_IP::LoadOverUsb()
{
    ShowTitle();
    FillLabels();
    if (OpenDeviceOverUsb(g_usb, g_page.GetSerialPort()) != 0)
        FailUsbOpen();
    else
        ReadOverUsb();
    g_operation.EndProgress();
    ShowPageControls(1, 1);
}

// The page forgets a device it cannot open; the user chooses it again.
void CConfigure_IP::FailUsbOpen()
{
    AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
    Reset();
    g_page.bFailed = 1;
}

// An exception reply is no read: the form stays empty.
void CConfigure_IP::ReadOverUsb()
{
    if (ReadRegistersOverUsb(g_usb, REG_NETWORK_SETTINGS, REG_NETWORK_SETTINGS_COUNT, USB_LOAD_REPLY_LENGTH)) {
        TakeSettings(g_usb.m_abyReply + RTU_DATA_OFFSET);
        ShowValues();
    } else {
        AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
    }
    g_pGrid->Invalidate();
    g_usb.Close();
}
