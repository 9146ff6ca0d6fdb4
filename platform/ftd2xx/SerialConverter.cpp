/*
 * Puts a Windows COM port behind the converter operations. Open configures the line and returns a
 * heap object that owns the handle, and the destructor closes that handle. Each setter reads the
 * current DCB and changes only its own fields, so the baud rate and the data characteristics can
 * be set in either order without undoing each other. Every Windows failure is turned into a
 * UsbStatus code, and USB_OK is returned only when the call succeeded.
 */
#include "platform/ftd2xx/SerialConverter.h"
#include <cstdio>

SerialConverter* SerialConverter::Open(int nComPort)
{
    // Port numbers of 0 and below, such as a missing registry ComPort, are refused without
    // touching the system.
    if (nComPort <= 0)
        return nullptr;
    char szPath[32];
    snprintf(szPath, sizeof szPath, "\\\\.\\COM%d", nComPort);
    // A share mode of 0 opens the port exclusively, so a second opener of the same port fails
    // here.
    HANDLE hPort = CreateFileA(szPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hPort == INVALID_HANDLE_VALUE)
        return nullptr;

    DCB dcb = {};
    dcb.DCBlength = sizeof dcb;
    // Starting from the current state keeps the DCB fields that are not set below as the driver
    // has them.
    if (!GetCommState(hPort, &dcb)) {
        CloseHandle(hPort);
        return nullptr;
    }
    dcb.BaudRate = CBR_9600;
    dcb.ByteSize = 8;
    dcb.StopBits = ONESTOPBIT;
    dcb.Parity = NOPARITY;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    // All-zero time-outs make a read wait until its whole count has arrived, until SetTimeouts
    // changes them.
    COMMTIMEOUTS timeouts = {};
    // Whatever an earlier user of the line left unread is not ours to see.
    if (!SetCommState(hPort, &dcb) || !SetCommTimeouts(hPort, &timeouts)
        || !PurgeComm(hPort, PURGE_RXCLEAR | PURGE_TXCLEAR)) {
        CloseHandle(hPort);
        return nullptr;
    }
    return new SerialConverter(hPort, nComPort);
}

SerialConverter::~SerialConverter()
{
    CloseHandle(m_hPort);
}

UsbStatus SerialConverter::SetBaudRate(ULONG ulBaudRate)
{
    // Zero is refused at once; other rates are left to SetCommState, which rejects those the port
    // does not support.
    if (ulBaudRate == 0)
        return USB_INVALID_BAUD_RATE;
    DCB dcb = {};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(m_hPort, &dcb))
        return USB_IO_ERROR;
    dcb.BaudRate = ulBaudRate;
    return SetCommState(m_hPort, &dcb) ? USB_OK : USB_INVALID_BAUD_RATE;
}

UsbStatus SerialConverter::SetDataCharacteristics(UCHAR byWordLength, UCHAR byStopBits, UCHAR byParity)
{
    // Accepts 5 to 8 data bits, ONESTOPBIT (0) or TWOSTOPBITS (2), so 1.5 stop bits (1) is
    // refused, and parity 0 to 4.
    if (byWordLength < 5 || byWordLength > 8 || (byStopBits != ONESTOPBIT && byStopBits != TWOSTOPBITS)
        || byParity > SPACEPARITY)
        return USB_INVALID_PARAMETER;
    DCB dcb = {};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(m_hPort, &dcb))
        return USB_IO_ERROR;
    dcb.ByteSize = byWordLength;
    dcb.StopBits = byStopBits;
    dcb.Parity = byParity;
    // Parity checking is switched on for every parity except none.
    dcb.fParity = byParity != NOPARITY;
    return SetCommState(m_hPort, &dcb) ? USB_OK : USB_IO_ERROR;
}

UsbStatus SerialConverter::SetTimeouts(ULONG ulReadMs, ULONG ulWriteMs)
{
    // Total time-outs only: a read ends at the wanted count or when its time is up.
    COMMTIMEOUTS timeouts = {};
    // Interval and multiplier stay zero. With a read time of 500, a read of 10 bytes ends at 10
    // bytes or after 500 ms with what has come. A write time of 0 sets no write limit.
    timeouts.ReadTotalTimeoutConstant = ulReadMs;
    timeouts.WriteTotalTimeoutConstant = ulWriteMs;
    return SetCommTimeouts(m_hPort, &timeouts) ? USB_OK : USB_IO_ERROR;
}

UsbStatus SerialConverter::Read(LPVOID pBuffer, DWORD dwWanted, LPDWORD pdwRead)
{
    DWORD dwRead = 0;
    // A zero count succeeds without ReadFile. A read that times out still succeeds with fewer
    // bytes, so callers must compare *pdwRead with the wanted count.
    const BOOL bOk = dwWanted == 0 || ReadFile(m_hPort, pBuffer, dwWanted, &dwRead, nullptr);
    *pdwRead = dwRead;
    return bOk ? USB_OK : USB_IO_ERROR;
}

UsbStatus SerialConverter::Write(LPCVOID pBuffer, DWORD dwLength, LPDWORD pdwWritten)
{
    DWORD dwWritten = 0;
    // A zero length succeeds without WriteFile and reports 0 bytes written.
    const BOOL bOk = dwLength == 0 || WriteFile(m_hPort, pBuffer, dwLength, &dwWritten, nullptr);
    *pdwWritten = dwWritten;
    return bOk ? USB_OK : USB_IO_ERROR;
}

UsbStatus SerialConverter::Purge()
{
    // Both queues are discarded in one call, as Open does when it starts.
    return PurgeComm(m_hPort, PURGE_RXCLEAR | PURGE_TXCLEAR) ? USB_OK : USB_IO_ERROR;
}
