#include "pages/ip/CConfigure_IP.h"
#include "pages/ip/IpPageState.h"
#include "comm/ModbusRtuExchange.h"
#include "comm/ModbusTcpExchange.h"
#include "platform/mfc/AfxMessageBox.h"
#include "res/resource.h"
#include <cstring>

using namespace ip_page;

namespace {

// Data byte k of REG_NETWORK_SETTINGS.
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

// A load asked for by the timer writes the title anew; the button leaves it,
// and over USB leaves the form to the load itself, unlike the serial page's
// button (each as its page was specified).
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

// Without a USB device chosen a USB command has nothing to talk to. The
// serial page's save and restart open the device all the same and report the
// failed open instead, as that page was specified.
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

// A failed load empties the form and names the failure; the device stays
// chosen (the serial page forgets it, as that page was specified).
void CConfigure_IP::FinishTcpLoad()
{
    int nState = g_connection.m_nErrorState;
    if (nState == MODBUS_READY) {
        const TcpReadResult result = ReadOverTcp(m_nTransaction);
        ++m_nTransaction;
        if (result == TCP_READ_TAKEN)
            ShowValues();
        nState = g_connection.m_nErrorState;
        // A reply that does not carry the settings is no response to the read.
        if (result == TCP_READ_INCOMPLETE)
            nState = MODBUS_NO_RESPONSE;
    }
    g_pGrid->Invalidate();
    g_operation.EndProgress();
    ShowPageControls(1, 0);
    g_operation.CloseConnection();
    // A connect that failed ends the load without a word.
    if (nState == MODBUS_NOT_SENT || nState == MODBUS_NO_RESPONSE) {
        AfxMessageBox(nState == MODBUS_NOT_SENT ? IDS_FAILED_TO_SEND_MESSAGE : IDS_FAILED_TO_CONNECT, MB_OK);
        ShowTitle();
        FillLabels();
    }
}

// Only a reply to this very read that carries every register is taken: after
// an exception, or a reply that answers something else or stops short, the
// form stays empty rather than showing (and later saving back) bytes that are
// no settings.
TcpReadResult CConfigure_IP::ReadOverTcp(int nTransaction)
{
    const TcpReadResult result = ReadBlockOverTcp(g_connection, g_page.nModbusTcpPort, g_page.dwDeviceIp,
                                                  nTransaction, m_byUnit, REG_NETWORK_SETTINGS,
                                                  REG_NETWORK_SETTINGS_COUNT);
    if (result == TCP_READ_TAKEN)
        TakeSettings(g_connection.m_abyReceive + TCP_DATA_OFFSET);
    return result;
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

// An exception reply, or one cut short or damaged, is no read: the form stays empty.
void CConfigure_IP::ReadOverUsb()
{
    if (ReadRegistersOverUsb(g_usb, REG_NETWORK_SETTINGS, REG_NETWORK_SETTINGS_COUNT)) {
        TakeSettings(g_usb.m_abyReply + RTU_DATA_OFFSET);
        ShowValues();
    } else {
        AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
    }
    g_pGrid->Invalidate();
    g_usb.Close();
}
