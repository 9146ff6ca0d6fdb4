// The serial page's load over Modbus TCP and over USB.
#include "pages/serial/CConfigure_Network.h"
#include "comm/ModbusRtuExchange.h"
#include "comm/ModbusTcpExchange.h"
#include "pages/serial/SerialPageState.h"
#include "platform/mfc/AfxMessageBox.h"
#include "widgets/CommMode.h"
#include "res/resource.h"
#include <cstring>

using namespace serial_page;

namespace {

// The most one read of each block takes: the second stops one byte short of
// the reply's CRC, after the data.
const DWORD kSerialSettingsReplyLength = 17;
const DWORD kTcpSlaveSettingsReplyLength = 12;

} // namespace

void CConfigure_Network::Load()
{
    StartLoad(FALSE);
}

void CConfigure_Network::OnLoadButton()
{
    StartLoad(TRUE);
}

// The button leaves the title as it is over Modbus TCP, and keeps the
// request when there is no device.
void CConfigure_Network::StartLoad(BOOL bFromButton)
{
    ConfigPageState& state = State();
    if (GetCommMode() == COMM_MODE_MODBUS_TCP) {
        if (state.dwDeviceIp == 0) {
            if (!bFromButton)
                state.nTcpLoadRequest = 0;
            AfxMessageBox(IDS_NO_DEVICE_SELECTED, MB_OK);
            return;
        }
        SetTimer(TIMER_LOAD_WAIT, PageOperation::WAIT_PERIOD_MS);
        g_operation.StartProgressThread(TRUE);
        if (!bFromButton)
            ShowTitle();
        FillLabels();
        state.nTcpLoadRequest = 0;
        g_operation.StartConnectThread();
        return;
    }
    if (!state.HasSerialPort()) {
        ShowTitle();
        FillLabels();
        state.nUsbLoadRequest = 0;
        AfxMessageBox(IDS_NO_DEVICE_SELECTED, MB_OK);
        return;
    }
    SetTimer(TIMER_LOAD_WAIT, PageOperation::WAIT_PERIOD_MS);
    g_operation.StartProgressThread(FALSE);
    ShowTitle();
    FillLabels();
    state.nUsbLoadRequest = 0;
}

void CConfigure_Network::OnLoadWait()
{
    OnWaitTick(TIMER_LOAD_WAIT, &CConfigure_Network::FinishTcpLoad, &CConfigure_Network::LoadOverUsb);
}

void CConfigure_Network::FinishTcpLoad()
{
    if (g_connection.m_nErrorState == 0) {
        const BOOL bRead = ReadOverTcp(m_nTransaction);
        ++m_nTransaction;
        // After an exception or a stale reply the form stays empty, so that
        // a save cannot write back what the device never sent.
        if (bRead && g_connection.m_nErrorState == 0)
            ShowValues();
        g_pGrid->Invalidate();
    }
    g_operation.CloseConnection();
    EndOperation(0);
    const int nErrorState = g_connection.m_nErrorState;
    if (nErrorState == 2 || nErrorState == 3) {
        AfxMessageBox(nErrorState == 2 ? IDS_FAILED_TO_SEND_MESSAGE : IDS_FAILED_TO_CONNECT, MB_OK);
        Reset();
        State().bFailed = 1;
    }
}

// Both blocks with the transaction numbers nTransaction and nTransaction + 1;
// a block is taken only from a reply to its own request.
BOOL CConfigure_Network::ReadOverTcp(int nTransaction)
{
    const struct { int nFirst; int nCount; int nOffset; } blocks[] = {
        {REG_SERIAL_SETTINGS, REG_SERIAL_SETTINGS_COUNT, 0},
        {REG_TCP_SLAVE_SETTINGS, REG_TCP_SLAVE_SETTINGS_COUNT, SERIAL_SETTINGS_BYTES},
    };
    const ConfigPageState& state = State();
    BOOL bAll = TRUE;
    for (const auto& block : blocks) {
        const bool bRead = ReadRegistersOverTcp(g_connection, state.nModbusTcpPort, state.dwDeviceIp,
                                                nTransaction++, m_byUnit, block.nFirst, block.nCount);
        const BYTE* pbyReply = g_connection.m_abyReceive;
        if (bRead)
            std::memcpy(m_abyReadBlock + block.nOffset, pbyReply + 9, 2 * block.nCount);
        else if (g_connection.m_nErrorState == 0)
            m_frame.CheckException(FUNCTION_READ_REGISTERS, pbyReply[7], pbyReply[8]);
        bAll = bAll && bRead;
    }
    return bAll;
}

void CConfigure_Network::LoadOverUsb()
{
    ConfigPageState& state = State();
    ShowTitle();
    FillLabels();
    if (OpenDeviceOverUsb(g_usb, state.GetSerialPort()) != 0) {
        AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
        Reset();
        state.bFailed = 1;
    } else {
        const BOOL bSerialRead = ReadSerialSettingsOverUsb();
        if (OpenDeviceOverUsb(g_usb, state.GetSerialPort()) != 0) {
            AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
            Reset();
            state.bFailed = 1;
        } else if (ReadTcpSlaveSettingsOverUsb() && bSerialRead) {
            ShowValues();
        } else {
            AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
        }
    }
    EndOperation(0);
}

// Each read closes the device after it.
BOOL CConfigure_Network::ReadSerialSettingsOverUsb()
{
    const bool bRead = ReadRegistersOverUsb(g_usb, REG_SERIAL_SETTINGS, REG_SERIAL_SETTINGS_COUNT,
                                            kSerialSettingsReplyLength);
    if (bRead)
        std::memcpy(m_abyReadBlock, g_usb.m_abyReply + 3, SERIAL_SETTINGS_BYTES);
    g_pGrid->Invalidate();
    g_usb.Close();
    return bRead;
}

BOOL CConfigure_Network::ReadTcpSlaveSettingsOverUsb()
{
    const bool bRead = ReadRegistersOverUsb(g_usb, REG_TCP_SLAVE_SETTINGS, REG_TCP_SLAVE_SETTINGS_COUNT,
                                            kTcpSlaveSettingsReplyLength);
    if (bRead)
        std::memcpy(m_abyReadBlock + SERIAL_SETTINGS_BYTES, g_usb.m_abyReply + 3, TCP_SLAVE_SETTINGS_BYTES);
    g_pGrid->Invalidate();
    g_usb.Close();
    return bRead;
}
