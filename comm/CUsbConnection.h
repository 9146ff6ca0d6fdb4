#pragma once
#include "comm/CCommonWnds.h"
#include "platform/ftd2xx/UsbDriver.h"
#include "platform/mfc/CString.h"

// Modbus RTU to a KT47 through its USB converter: lists the converters the
// driver knows, opens one by the text of its COM port, and exchanges frames.
// Shows nothing; every result is a return code or a member the pages read.
class CUsbConnection
{
public:
    enum { PORT_TEXT_COUNT = 10, REPLY_SIZE = 256, MAX_ATTEMPTS = 10, READ_TIMEOUT_MS = 50 };

    CUsbConnection() = default;
    ~CUsbConnection();
    CUsbConnection(const CUsbConnection&) = delete;
    CUsbConnection& operator=(const CUsbConnection&) = delete;

    void ListDevices(CString strDescription, DWORD dwUsbId);
    int Open(CString strDescription, CString strPortText, DWORD dwBaudRate, BYTE byWordLength,
             BYTE byStopBits, BYTE byParity);
    int Transact(DWORD dwFrameLength, DWORD dwReplyLength, BYTE* pbyRequest, BYTE byGuarded);
    void Close();

    DWORD m_dwDeviceCount = 0;
    DeviceInfoRecord* m_pDeviceList = nullptr;
    CString m_astrComPort[PORT_TEXT_COUNT];
    int m_bError = 0;
    int m_nPortCount = 0;
    BYTE m_abyReply[REPLY_SIZE] = {};
    UsbHandle m_hDevice = nullptr;
    UsbStatus m_ftStatus = USB_OK;
    CCommonWnds m_common;

private:
    bool ReadDeviceList();
    void ReleaseDeviceList();
    bool ReadPortText(UsbHandle hDevice, CString& strPortText);
    void CloseDevice(UsbHandle hDevice);
    void DiscardQueuedBytes();
    bool WriteAndRead(const BYTE* pbyFrame, DWORD dwFrameLength, DWORD dwReplyLength, BYTE* pbyReceive,
                      DWORD& dwReceived);
};

// Fills the last two bytes of an RTU frame of dwLength (at least 2) bytes
// with the Modbus CRC-16 of the bytes before them, low byte first.
void AppendRtuCrc(BYTE* pbyFrame, DWORD dwLength);
