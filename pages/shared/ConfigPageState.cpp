/*
 * Setters and accessors of a page's shared state; only the serial port text takes the mutex,
 * because the numbers are atomic.
 */
#include "pages/shared/ConfigPageState.h"

void ConfigPageState::SetDevice(DWORD dwIp, int nPort)
{
    dwDeviceIp = dwIp;
    nModbusTcpPort = nPort;
}

void ConfigPageState::SetSerialPort(const CString& strPort)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_strSerialPort = strPort;
}

CString ConfigPageState::GetSerialPort() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_strSerialPort;
}

BOOL ConfigPageState::HasSerialPort() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return !m_strSerialPort.IsEmpty();
}

void ConfigPageState::Reset()
{
    // Reset leaves nModbusTcpPort, nSelectedButton and the operation flags as they were.
    nTcpLoadRequest = 0;
    dwDeviceIp = 0;
    nUsbLoadRequest = 0;
    // Goes through the locked setter, so a reader never sees a half-written port text.
    SetSerialPort(CString());
}
