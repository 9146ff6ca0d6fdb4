#pragma once
#include "comm/CCommonWnds.h"
#include "platform/ftd2xx/UsbDriver.h"
#include "platform/mfc/CString.h"
#include <mutex>

// Modbus RTU to a KT47 through its USB converter: lists the converters the
// driver knows, opens one by the text of its COM port, and exchanges frames.
// Shows nothing; every result is a return code or a member the pages read.
// The device list's search worker lists on the object while a command on
// the user-interface thread opens it: the operations take the object's lock
// one after the other, and a thread that reads the members after its call
// holds Lock() around both.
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
    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock<std::recursive_mutex>(m_lock); }

    DWORD m_dwDeviceCount = 0;
    DeviceInfoRecord* m_pDeviceList = nullptr;
    CString m_astrComPort[PORT_TEXT_COUNT];
    int m_bError = 0;
    int m_nPortCount = 0;
    BYTE m_abyReply[REPLY_SIZE] = {};
    // How many bytes of m_abyReply came from the line; those after them up to
    // the reply length carry no meaning.
    DWORD m_dwReplyReceived = 0;
    UsbHandle m_hDevice = nullptr;
    UsbStatus m_ftStatus = USB_OK;
    CCommonWnds m_common;

private:
    std::recursive_mutex m_lock;

    bool ReadDeviceList();
    void ReleaseDeviceList();
    bool ReadPortText(UsbHandle hDevice, CString& strPortText);
    void CloseDevice(UsbHandle hDevice);
    void DiscardQueuedBytes();
    bool Exchange(const BYTE* pbyFrame, DWORD dwFrameLength, DWORD dwReplyLength, BYTE* pbyReceive,
                  int& nAttempts, DWORD& dwHave);
    bool WriteFrame(const BYTE* pbyFrame, DWORD dwFrameLength);
    bool ReadReply(DWORD dwReplyLength, BYTE* pbyReceive, DWORD& dwHave);
    void SkipBytes(DWORD& dwSkip);
    static bool DropForeignReplies(const BYTE* pbyFrame, DWORD dwFrameLength, BYTE* pbyReceive, DWORD& dwHave,
                                   DWORD& dwSkip);
};

// Fills the last two bytes of an RTU frame of dwLength (at least 2) bytes
// with the Modbus CRC-16 of the bytes before them, low byte first.
void AppendRtuCrc(BYTE* pbyFrame, DWORD dwLength);
