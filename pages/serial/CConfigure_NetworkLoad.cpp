// The serial page's load over Modbus TCP and over USB.
#include "pages/serial/CConfigure_Network.h"
#include "comm/ModbusRtuExchange.h"
#include "comm/ModbusTcpExchange.h"
#include "pages/serial/SerialPageState.h"
#include "platform/mfc/AfxMessageBox.h"
#include "widgets/CommMode.h"
#include "res/resource.h"
#include <algorithm>
#include <cstring>

using namespace serial_page;

void CConfigure_Network::Load()
{
    StartLoad(TRUE);
}

void CConfigure_Network::OnLoadButton()
{
    StartLoad(FALSE);
}

// The button leaves the title as it is over Modbus TCP, and keeps the
// request when there is no device; over USB it is the timer's load, unlike
// the IP page's button (each as its page was specified).
void CConfigure_Network::StartLoad(BOOL bFromRequest)
{
    ConfigPageState& state = State();
    if (GetCommMode() == COMM_MODE_MODBUS_TCP) {
        if (state.dwDeviceIp == 0) {
            if (bFromRequest)
                state.nTcpLoadRequest = 0;
            AfxMessageBox(IDS_NO_DEVICE_SELECTED, MB_OK);
            return;
        }
        SetTimer(TIMER_LOAD_WAIT, PageOperation::WAIT_PERIOD_MS);
        g_operation.StartProgressThread(TRUE);
        if (bFromRequest)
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

// A failed load forgets the device, so that the user chooses it again (the
// IP page keeps it, as that page was specified).
void CConfigure_Network::FinishTcpLoad()
{
    TcpReadResult result = TCP_READ_LOST;
    if (g_connection.m_nErrorState == MODBUS_READY) {
        result = ReadOverTcp(m_nTransaction);
        ++m_nTransaction;
        // After an exception or a reply that does not carry the registers
        // the form stays empty, so that a save cannot write back what the
        // device never sent.
        if (result == TCP_READ_TAKEN)
            ShowValues();
        g_pGrid->Invalidate();
    }
    g_operation.CloseConnection();
    EndOperation(0);
    int nErrorState = g_connection.m_nErrorState;
    // A reply that does not carry the settings is no response to the read.
    if (result == TCP_READ_INCOMPLETE)
        nErrorState = MODBUS_NO_RESPONSE;
    if (nErrorState == MODBUS_NOT_SENT || nErrorState == MODBUS_NO_RESPONSE) {
        AfxMessageBox(nErrorState == MODBUS_NOT_SENT ? IDS_FAILED_TO_SEND_MESSAGE : IDS_FAILED_TO_CONNECT, MB_OK);
        Reset();
        State().bFailed = 1;
    }
}

// Both blocks with the transaction numbers nTransaction and nTransaction + 1;
// a block is taken only from a reply to its own request that carries all of
// it. The result is the worse of the two.
TcpReadResult CConfigure_Network::ReadOverTcp(int nTransaction)
{
    const struct { int nFirst; int nCount; int nOffset; } blocks[] = {
        {REG_SERIAL_SETTINGS, REG_SERIAL_SETTINGS_COUNT, 0},
        {REG_TCP_SLAVE_SETTINGS, REG_TCP_SLAVE_SETTINGS_COUNT, SERIAL_SETTINGS_BYTES},
    };
    const ConfigPageState& state = State();
    TcpReadResult worst = TCP_READ_TAKEN;
    for (const auto& block : blocks) {
        const TcpReadResult result = ReadBlockOverTcp(g_connection, state.nModbusTcpPort, state.dwDeviceIp,
                                                      nTransaction++, m_byUnit, block.nFirst, block.nCount);
        if (result == TCP_READ_TAKEN)
            std::memcpy(m_abyReadBlock + block.nOffset, g_connection.m_abyReceive + TCP_DATA_OFFSET,
                        2 * block.nCount);
        worst = std::max(worst, result);
    }
    return worst;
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

// Each read closes the device after it; a reply cut short or damaged is no read.
BOOL CConfigure_Network::ReadSerialSettingsOverUsb()
{
    const bool bRead = ReadRegistersOverUsb(g_usb, REG_SERIAL_SETTINGS, REG_SERIAL_SETTINGS_COUNT);
    if (bRead)
        std::memcpy(m_abyReadBlock, g_usb.m_abyReply + RTU_DATA_OFFSET, SERIAL_SETTINGS_BYTES);
    g_pGrid->Invalidate();
    g_usb.Close();
    return bRead;
}

BOOL CConfigure_Network::ReadTcpSlaveSettingsOverUsb()
{
    const bool bRead = ReadRegistersOverUsb(g_usb, REG_TCP_SLAVE_SETTINGS, REG_TCP_SLAVE_SETTINGS_COUNT);
    if (bRead)
        std::memcpy(m_abyReadBlock + SERIAL_SETTINGS_BYTES, g_usb.m_abyReply + RTU_DATA_OFFSET,
                    TCP_SLAVE_SETTINGS_BYTES);
    g_pGrid->Invalidate();
    g_usb.Close();
    return bRead;
}
