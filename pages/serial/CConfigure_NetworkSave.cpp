// The serial page's checks, save and restart over Modbus TCP and over USB.
#include "pages/serial/CConfigure_Network.h"
#include "comm/ModbusRtuExchange.h"
#include "comm/ModbusTcpExchange.h"
#include "pages/shared/SaveMessages.h"
#include "pages/serial/SerialPageState.h"
#include "platform/mfc/AfxMessageBox.h"
#include "widgets/CommMode.h"
#include "res/resource.h"

using namespace serial_page;

namespace {

// Every write over USB reads at most this much of the device's reply.
const DWORD kWriteReplyLength = 7;
// The restart's read waits out the read time-out: the device may answer
// late, as it goes down.
const DWORD kRestartReplyLength = 200;
// How long a restart waits for its connection; as long as a load or save would.
const DWORD kRestartConnectWaitMs = PageOperation::WAIT_PERIOD_MS * PageOperation::WAIT_TICKS;

} // namespace

void CConfigure_Network::Save()
{
    // Without a serial port chosen the save goes on, and its open fails with
    // "Failed to connect" (the IP page refuses at once, as that page was specified).
    if (GetCommMode() == COMM_MODE_USB) {
        SetTimer(TIMER_SAVE_WAIT, PageOperation::WAIT_PERIOD_MS);
        g_operation.StartProgressThread(FALSE);
        return;
    }
    if (State().dwDeviceIp == 0) {
        AfxMessageBox(IDS_NO_DEVICE_SELECTED, MB_OK);
        return;
    }
    SetTimer(TIMER_SAVE_WAIT, PageOperation::WAIT_PERIOD_MS);
    g_operation.StartProgressThread(TRUE);
    g_operation.StartConnectThread();
}

void CConfigure_Network::OnSaveWait()
{
    OnWaitTick(TIMER_SAVE_WAIT, &CConfigure_Network::FinishTcpSave, &CConfigure_Network::SaveOverUsb);
}

BOOL CConfigure_Network::ValidateFields()
{
    const std::vector<UINT> failures =
        CheckSerialForm([this](int nRow) { return GetValueText(nRow); }, m_abyReadBlock, m_abySaveBlock);
    for (UINT nMessageId : failures)
        AfxMessageBox(nMessageId, MB_OK);
    // A form that no complete load filled has no other rates to write back.
    if (!failures.empty() || !g_bValuesLoaded) {
        State().bFailed = 1;
        return FALSE;
    }
    return TRUE;
}

void CConfigure_Network::FinishTcpSave()
{
    const int nErrorState = g_connection.m_nErrorState;
    if (nErrorState != MODBUS_READY) {
        g_operation.CloseConnection();
        // Not sent or no response are left over from a connect that did not connect.
        EndOperation(nErrorState == MODBUS_NOT_CONNECTED ? IDS_FAILED_TO_CONNECT : 0);
        return;
    }
    State().bFailed = 0;
    UINT nResult = IDS_SAVE_FAILED;
    if (ValidateFields() && WriteSerialSettingsOverTcp() && WriteTcpSlaveSettingsOverTcp())
        nResult = StoreResultMessage(StoreOverTcp());
    else if (g_connection.m_nErrorState != MODBUS_READY)
        nResult = IDS_FAILED_TO_CONNECT;
    g_operation.CloseConnection();
    EndOperation(nResult);
}

BOOL CConfigure_Network::WriteSerialSettingsOverTcp()
{
    return WriteBlockOverTcp(REG_SERIAL_SETTINGS, REG_SERIAL_SETTINGS_COUNT, m_abySaveBlock);
}

BOOL CConfigure_Network::WriteTcpSlaveSettingsOverTcp()
{
    return WriteBlockOverTcp(REG_TCP_SLAVE_SETTINGS, REG_TCP_SLAVE_SETTINGS_COUNT,
                             m_abySaveBlock + SERIAL_SETTINGS_BYTES);
}

// TRUE when the device carried the write out; an exception reply has its
// text shown and stops the save.
BOOL CConfigure_Network::WriteBlockOverTcp(int nFirst, int nCount, const BYTE* pbyData)
{
    BYTE abyBlock[5 + SERIAL_BLOCK_SIZE];
    MakeWriteBlock(nFirst, nCount, pbyData, abyBlock);
    const ConfigPageState& state = State();
    const bool bWritten = WriteRegistersOverTcp(g_connection, state.nModbusTcpPort, state.dwDeviceIp,
                                                m_nTransaction++, m_byUnit, abyBlock);
    if (!bWritten && g_connection.m_nErrorState == MODBUS_READY)
        m_frame.CheckException(FUNCTION_WRITE_REGISTERS, g_connection.m_abyReceive[7], g_connection.m_abyReceive[8]);
    return bWritten;
}

TcpStoreResult CConfigure_Network::StoreOverTcp()
{
    const ConfigPageState& state = State();
    return ::StoreOverTcp(g_connection, state.nModbusTcpPort, state.dwDeviceIp, m_nTransaction, m_byUnit,
                          STORE_WAIT_SERIAL_PAGE_MS);
}

void CConfigure_Network::SaveOverUsb()
{
    ConfigPageState& state = State();
    state.bFailed = 0;
    if (OpenDeviceOverUsb(g_usb, state.GetSerialPort()) != 0) {
        EndOperation(IDS_FAILED_TO_CONNECT);
        Reset();
        state.bFailed = 1;
        return;
    }
    ValidateFields();
    WriteSerialSettingsOverUsb();
    WriteTcpSlaveSettingsOverUsb();
    StoreOverUsb();
    EndOperation(state.bFailed ? IDS_SAVE_FAILED : IDS_SAVED_RESTART_TO_APPLY);
}

// A later step of a USB save opens the device anew; a failure forgets it.
BOOL CConfigure_Network::OpenUsbStep()
{
    if (OpenDeviceOverUsb(g_usb, State().GetSerialPort()) == 0)
        return TRUE;
    AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
    Reset();
    State().bFailed = 1;
    return FALSE;
}

void CConfigure_Network::WriteSerialSettingsOverUsb()
{
    if (State().bFailed)
        return;
    const bool bWritten = WriteRegistersOverUsb(g_usb, REG_SERIAL_SETTINGS, REG_SERIAL_SETTINGS_COUNT,
                                                m_abySaveBlock, kWriteReplyLength);
    State().bFailed = bWritten ? 0 : 1;
    g_usb.Close();
}

void CConfigure_Network::WriteTcpSlaveSettingsOverUsb()
{
    if (State().bFailed || !OpenUsbStep())
        return;
    const bool bWritten = WriteRegistersOverUsb(g_usb, REG_TCP_SLAVE_SETTINGS, REG_TCP_SLAVE_SETTINGS_COUNT,
                                                m_abySaveBlock + SERIAL_SETTINGS_BYTES, kWriteReplyLength);
    State().bFailed = bWritten ? 0 : 1;
    g_usb.Close();
}

// Closes the device in every case: after a failed check it is still open
// from the start of the save. A closing write that fails fails the save (the
// IP page does not examine it, as that page was specified).
void CConfigure_Network::StoreOverUsb()
{
    if (!State().bFailed && OpenUsbStep()) {
        if (::StoreOverUsb(g_usb, USB_STORE_SERIAL_PAGE) != USB_STORE_DONE)
            State().bFailed = 1;
    }
    g_usb.Close();
}

// Over USB without a serial port chosen the restart is confirmed and its open
// fails with "Failed to connect" (the IP page refuses at once, as specified).
void CConfigure_Network::Restart()
{
    const BOOL bTcp = GetCommMode() == COMM_MODE_MODBUS_TCP;
    if (bTcp && State().dwDeviceIp == 0) {
        AfxMessageBox(IDS_NO_DEVICE_SELECTED, MB_OK);
        return;
    }
    if (AfxMessageBox(IDS_DEVICE_WILL_REBOOT, MB_OKCANCEL) != IDOK)
        return;
    if (bTcp)
        RestartOverTcp();
    else
        RestartOverUsb();
    Reset();
}

void CConfigure_Network::RestartOverUsb()
{
    ConfigPageState& state = State();
    BOOL bSent = FALSE;
    if (OpenDeviceOverUsb(g_usb, state.GetSerialPort()) == 0) {
        bSent = SendCommandOverUsb(g_usb, COMMAND_RESTART, kRestartReplyLength);
        g_usb.Close();
    }
    state.bFailed = bSent ? 0 : 1;
    if (!bSent) {
        AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
        ShowTitle();
        FillLabels();
    }
}

// Waits for the connect worker itself rather than a fixed second, so that
// nothing is sent on a connection still being made.
void CConfigure_Network::RestartOverTcp()
{
    g_operation.StartConnectThread();
    if (!g_operation.WaitForConnect(kRestartConnectWaitMs) || g_connection.m_nErrorState == MODBUS_NOT_CONNECTED) {
        g_operation.CloseConnection();
        AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
        return;
    }
    const ConfigPageState& state = State();
    SendCommandOverTcp(g_connection, state.nModbusTcpPort, state.dwDeviceIp, m_nTransaction, m_byUnit,
                       COMMAND_RESTART);
    g_operation.CloseConnection();
}
