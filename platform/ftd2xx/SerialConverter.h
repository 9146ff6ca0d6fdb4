#pragma once
#include "platform/ftd2xx/UsbDriver.h"

// An open converter: the Windows serial port behind it.
class SerialConverter
{
public:
    // Opens \\.\COMn with empty queues, 9600 baud, 8 data bits, one stop bit,
    // no parity, no flow control; returns nullptr when the port cannot be opened.
    static SerialConverter* Open(int nComPort);
    ~SerialConverter();
    SerialConverter(const SerialConverter&) = delete;
    SerialConverter& operator=(const SerialConverter&) = delete;

    int ComPort() const { return m_nComPort; }
    UsbStatus SetBaudRate(ULONG ulBaudRate);
    UsbStatus SetDataCharacteristics(UCHAR byWordLength, UCHAR byStopBits, UCHAR byParity);
    UsbStatus SetTimeouts(ULONG ulReadMs, ULONG ulWriteMs);
    UsbStatus Read(LPVOID pBuffer, DWORD dwWanted, LPDWORD pdwRead);
    UsbStatus Write(LPCVOID pBuffer, DWORD dwLength, LPDWORD pdwWritten);
    UsbStatus Purge();

private:
    SerialConverter(HANDLE hPort, int nComPort) : m_hPort(hPort), m_nComPort(nComPort) {}

    HANDLE m_hPort;
    int m_nComPort;
};
