#include "pages/ip/CConfigure_IP.h"
#include "pages/ip/IpPageState.h"
#include "comm/ModbusRtuExchange.h"
#include "comm/ModbusTcpExchange.h"
#include "pages/shared/SaveMessages.h"
#include "platform/mfc/AfxMessageBox.h"
#include "res/resource.h"

using namespace ip_page;

namespace {

// The blocks of a save: registers, and where their bytes lie in g_abySaveBlock.
struct SaveBlock
{
    int nFirst;
    int nCount;
    int nOffset;
    DWORD dwUsbReplyLength;
};
const SaveBlock kAddressBlock = {REG_NETWORK_SETTINGS, 11, SAVE_MAC, 7};
const SaveBlock kWebPortBlock = {4029, 1, SAVE_WEB_PORT, 200};
const SaveBlock kFtpPortsBlock = {4031, 2, SAVE_FTP_COMMAND_PORT, 7};
const SaveBlock kNamesBlock = {4041, 14, SAVE_NAME, 7};
const SaveBlock kSaveBlocks[] = {kAddressBlock, kWebPortBlock, kFtpPortsBlock, kNamesBlock};

// The connect worker has had the whole wait of a timed operation.
constexpr DWORD RESTART_CONNECT_WAIT_MS = PageOperation::WAIT_PERIOD_MS * PageOperation::WAIT_TICKS;


// Skipped once a step has failed; an exception reply is a failed write.
void WriteBlockOverUsb(const SaveBlock& block)
{
    if (g_page.bFailed)
        return;
    if (!WriteRegistersOverUsb(g_usb, block.nFirst, block.nCount, g_abySaveBlock + block.nOffset,
                               block.dwUsbReplyLength))
        g_page.bFailed = 1;
}

} // namespace

void CConfigure_IP::Save()
{
    if (OverTcp()) {
        if (g_page.dwDeviceIp == 0) {
            AfxMessageBox(IDS_NO_DEVICE_SELECTED, MB_OK);
            return;
        }
        SetTimer(TIMER_SAVE_WAIT, PageOperation::WAIT_PERIOD_MS, nullptr);
        g_operation.StartProgressThread(TRUE);
        g_operation.StartConnectThread();
        return;
    }
    if (RefuseWithoutSerialPort())
        return;
    SetTimer(TIMER_SAVE_WAIT, PageOperation::WAIT_PERIOD_MS, nullptr);
    g_operation.StartProgressThread(FALSE);
}

void CConfigure_IP::FinishTcpSave()
{
    const int nState = g_connection.m_nErrorState;
    if (nState == MODBUS_NOT_CONNECTED) {
        g_operation.EndProgress();
        ShowPageControls(1, 0);
        AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
        return;
    }
    // Any other state than ready is left over from a connect that did not
    // connect: the save ends without a word.
    if (nState == MODBUS_READY) {
        g_page.bFailed = 0;
        ValidateFields();
        if (g_page.bFailed) {
            AfxMessageBox(IDS_SAVE_FAILED, MB_OK);
        } else {
            if (!WriteBlocksOverTcp())
                return;
            AfxMessageBox(StoreResultMessage(StoreOverTcp()), MB_OK);
        }
    }
    ShowPageControls(1, 0);
    g_operation.EndProgress();
    g_operation.CloseConnection();
}

// A block the device did not take stops the save before the store: a lost
// connection with 170, an exception reply with its text and 137.
BOOL CConfigure_IP::WriteBlocksOverTcp()
{
    for (const SaveBlock& block : kSaveBlocks) {
        BYTE abyBlock[5 + 2 * 14];
        MakeWriteBlock(block.nFirst, block.nCount, g_abySaveBlock + block.nOffset, abyBlock);
        const bool bTaken = WriteRegistersOverTcp(g_connection, g_page.nModbusTcpPort, g_page.dwDeviceIp,
                                                  m_nTransaction, m_byUnit, abyBlock);
        ++m_nTransaction;
        if (bTaken)
            continue;
        const int nState = g_connection.m_nErrorState;
        if (nState == MODBUS_READY)
            m_frame.CheckException(FUNCTION_WRITE_REGISTERS, g_connection.m_abyReceive[7],
                                   g_connection.m_abyReceive[8]);
        g_operation.EndProgress();
        ShowPageControls(1, 0);
        g_operation.CloseConnection();
        AfxMessageBox(nState == MODBUS_READY ? IDS_SAVE_FAILED : IDS_FAILED_TO_CONNECT, MB_OK);
        return FALSE;
    }
    return TRUE;
}

TcpStoreResult CConfigure_IP::StoreOverTcp()
{
    return ::StoreOverTcp(g_connection, g_page.nModbusTcpPort, g_page.dwDeviceIp, m_nTransaction, m_byUnit,
                          STORE_WAIT_IP_PAGE_MS);
}

// Three groups, each in an open and close of its own: the checks and the
// addresses, then the ports and names, then the store.
void CConfigure_IP::SaveOverUsb()
{
    g_page.bFailed = 0;
    if (!OpenForSave())
        return;
    ValidateFields();
    WriteBlockOverUsb(kAddressBlock);
    WriteBlockOverUsb(kWebPortBlock);
    g_usb.Close();
    if (!OpenForSave())
        return;
    WriteBlockOverUsb(kFtpPortsBlock);
    WriteBlockOverUsb(kNamesBlock);
    g_usb.Close();
    if (!OpenForSave())
        return;
    StoreOverUsb();
    if (!g_page.bFailed)
        AfxMessageBox(IDS_SAVED_RESTART_TO_APPLY, MB_OK);
    g_operation.EndProgress();
    ShowPageControls(1, 1);
    g_usb.Close();
}

// FALSE ends the save: the device could not be opened, or a step before failed
// (a failed check has shown its message, a failed write none).
BOOL CConfigure_IP::OpenForSave()
{
    if (OpenDeviceOverUsb(g_usb, g_page.GetSerialPort()) != 0) {
        FailUsbOpen();
    } else if (g_page.bFailed) {
        Reset();
    } else {
        return TRUE;
    }
    g_operation.EndProgress();
    ShowPageControls(1, 1);
    g_usb.Close();
    return FALSE;
}

// Saved once the device has reported the configuration stored: the reply to
// the closing write is not examined here (the serial page counts it, as that
// page was specified).
void CConfigure_IP::StoreOverUsb()
{
    if (g_page.bFailed)
        return;
    const UsbStoreResult result = ::StoreOverUsb(g_usb, USB_STORE_IP_PAGE);
    if (result != USB_STORE_DONE && result != USB_STORE_NOT_FINISHED)
        g_page.bFailed = 1;
}

void CConfigure_IP::Restart()
{
    if (OverTcp()) {
        if (g_page.dwDeviceIp == 0) {
            AfxMessageBox(IDS_NO_DEVICE_SELECTED, MB_OK);
            return;
        }
        if (AfxMessageBox(IDS_DEVICE_WILL_REBOOT, MB_OKCANCEL) != IDOK)
            return;
        RestartOverTcp();
        Reset();
        return;
    }
    if (RefuseWithoutSerialPort())
        return;
    if (AfxMessageBox(IDS_DEVICE_WILL_REBOOT, MB_OKCANCEL) != IDOK)
        return;
    RestartOverUsb();
    Reset();
}

// No waiting timer: the button's handler waits for the connect worker itself,
// and sends only once it has returned, so that no request meets a socket
// still being connected.
void CConfigure_IP::RestartOverTcp()
{
    g_operation.StartConnectThread();
    const BOOL bReturned = g_operation.WaitForConnect(RESTART_CONNECT_WAIT_MS);
    if (!bReturned || g_connection.m_nErrorState == MODBUS_NOT_CONNECTED) {
        g_operation.CloseConnection();
        g_operation.EndProgress();
        ShowPageControls(1, 0);
        AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
        return;
    }
    SendCommandOverTcp(g_connection, g_page.nModbusTcpPort, g_page.dwDeviceIp, m_nTransaction, m_byUnit,
                       COMMAND_RESTART);
    g_operation.EndProgress();
    ShowPageControls(1, 0);
    g_operation.CloseConnection();
}

void CConfigure_IP::RestartOverUsb()
{
    g_page.bFailed = 0;
    if (OpenDeviceOverUsb(g_usb, g_page.GetSerialPort()) != 0
        || !SendCommandOverUsb(g_usb, COMMAND_RESTART, USB_COMMAND_REPLY_LENGTH))
        g_page.bFailed = 1;
    g_usb.Close();
    if (g_page.bFailed) {
        AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
        Reset();
    }
}

void CConfigure_IP::OnDefaultMacButton()
{
    if (RefuseWithoutSerialPort())
        return;
    SetTimer(TIMER_DEFAULT_MAC_WAIT, PageOperation::WAIT_PERIOD_MS, nullptr);
    g_operation.StartProgressThread(FALSE);
}

// The device takes its default MAC address; the settings are read again to show it.
void CConfigure_IP::SetDefaultMacOverUsb()
{
    g_page.bFailed = 0;
    if (OpenDeviceOverUsb(g_usb, g_page.GetSerialPort()) != 0) {
        g_page.bFailed = 1;
    } else {
        if (!SendCommandOverUsb(g_usb, COMMAND_DEFAULT_MAC, USB_COMMAND_REPLY_LENGTH))
            g_page.bFailed = 1;
        g_usb.Close();
        LoadOverUsb();
    }
    if (!g_page.bFailed)
        return;
    AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
    g_operation.EndProgress();
    ShowPageControls(1, 1);
    ShowTitle();
    FillLabels();
}
