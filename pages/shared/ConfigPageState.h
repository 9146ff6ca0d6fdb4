#pragma once
#include "platform/mfc/CString.h"
#include <atomic>
#include <mutex>
#include <windows.h>

// What a configuration page (IP or serial) keeps at file level: the device it
// works on, the requests its polling timer consumes, and the flags of the
// operation under way. Each page's file holds one instance, so every object of
// the page class, also one without a window, reaches the page the user sees;
// the page-protocol setters of both pages are the ones below.
//
// The numbers are read by the page's workers too, hence atomic; the port text
// is guarded because a copy is taken whole.
class ConfigPageState
{
public:
    // The device list's choice in Modbus TCP mode: address in network byte
    // order, as a socket address holds it (0 = none), and its Modbus TCP port.
    void SetDevice(DWORD dwIp, int nPort);
    // The device list's choice in USB mode: "COM n" (empty = none).
    void SetSerialPort(const CString& strPort);
    CString GetSerialPort() const;
    BOOL HasSerialPort() const;
    void SetTcpLoadRequest(int nRequest) { nTcpLoadRequest = nRequest; }
    void SetUsbLoadRequest(int nRequest) { nUsbLoadRequest = nRequest; }
    void SetSelectedButton(int nButton) { nSelectedButton = nButton; }
    // Forgets the device and both requests.
    void Reset();

    std::atomic<DWORD> dwDeviceIp{0};
    std::atomic<int> nModbusTcpPort{0};
    std::atomic<int> nTcpLoadRequest{0};
    std::atomic<int> nUsbLoadRequest{0};
    // The navigation button selected now; a page acts on requests only under its own.
    std::atomic<int> nSelectedButton{0};
    // The waiting timer may go on: the connect is over (at once over USB).
    std::atomic<int> bConnectDone{0};
    // A check or a USB step of the running operation failed.
    std::atomic<int> bFailed{0};
    // 50-ms ticks the running wait has counted.
    std::atomic<int> nWaitTicks{0};

private:
    mutable std::mutex m_lock;
    CString m_strSerialPort;
};
