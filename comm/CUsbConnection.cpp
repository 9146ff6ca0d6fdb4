#include "comm/CUsbConnection.h"
#include "comm/CommandGuards.h"
#include "comm/RegisterMap.h"
#include "comm/RtuReply.h"
#include <cstring>

namespace {

constexpr BYTE RTU_SLAVE_ADDRESS = 0x01;
constexpr BYTE FUNCTION_WRITE_REGISTERS = 0x10;
constexpr DWORD GUARD_FRAME_LENGTH = 11;
// A read this short finds only what is already queued; a line that never
// falls silent ends the drain after this many full reads.
constexpr ULONG DRAIN_TIMEOUT_MS = 1;
constexpr int MAX_DRAIN_READS = 16;

bool IsSameText(const char* pszField, size_t nFieldSize, const CString& str)
{
    return CString(pszField, static_cast<int>(strnlen(pszField, nFieldSize))) == str;
}

void BuildGuardWrite(BYTE abyFrame[GUARD_FRAME_LENGTH], WORD wGuard)
{
    MakeRtuRegisterWriteFrame(REG_COMMAND_GUARD, wGuard, abyFrame);
    AppendRtuCrc(abyFrame, GUARD_FRAME_LENGTH);
}

} // namespace

void AppendRtuCrc(BYTE* pbyFrame, DWORD dwLength)
{
    unsigned nCrc = 0xFFFF;
    for (DWORD i = 0; i + 2 < dwLength; ++i)
        nCrc = CCommonWnds::Crc16Step(nCrc, pbyFrame[i]);
    pbyFrame[dwLength - 2] = CCommonWnds::WordByte(nCrc, 1);
    pbyFrame[dwLength - 1] = CCommonWnds::WordByte(nCrc, 0);
}

CUsbConnection::~CUsbConnection()
{
    ReleaseDeviceList();
}

void CUsbConnection::ListDevices(CString strDescription, DWORD dwUsbId)
{
    const auto lock = Lock();
    m_nPortCount = 0;
    m_bError = 1;
    if (!ReadDeviceList())
        return;
    for (DWORD i = 0; i < m_dwDeviceCount; ++i) {
        const DeviceInfoRecord& record = m_pDeviceList[i];
        if (!IsSameText(record.szDescription, sizeof record.szDescription, strDescription) && record.dwUsbId != dwUsbId)
            continue;
        // Its port text would have no place to go.
        if (i >= PORT_TEXT_COUNT)
            continue;
        UsbHandle hDevice = nullptr;
        m_ftStatus = UsbOpen(static_cast<int>(i), &hDevice);
        if (m_ftStatus != USB_OK)
            continue;
        CString strPortText;
        if (ReadPortText(hDevice, strPortText)) {
            ++m_nPortCount;
            m_bError = 0;
        }
        m_astrComPort[i] = strPortText;
        CloseDevice(hDevice);
    }
}

int CUsbConnection::Open(CString strDescription, CString strPortText, DWORD dwBaudRate, BYTE byWordLength,
                         BYTE byStopBits, BYTE byParity)
{
    const auto lock = Lock();
    // One converter at a time: a device still open would keep its COM port.
    Close();
    m_nPortCount = 0;
    m_bError = 1;
    if (!ReadDeviceList())
        return m_bError;
    for (DWORD i = 0; i < m_dwDeviceCount; ++i) {
        const DeviceInfoRecord& record = m_pDeviceList[i];
        if (!IsSameText(record.szDescription, sizeof record.szDescription, strDescription))
            continue;
        UsbHandle hDevice = nullptr;
        m_ftStatus = UsbOpen(static_cast<int>(i), &hDevice);
        if (m_ftStatus != USB_OK)
            return m_bError;
        CString strText;
        const bool bKnown = ReadPortText(hDevice, strText);
        if (i < PORT_TEXT_COUNT)
            m_astrComPort[i] = strText;
        if (!bKnown || strText != strPortText) {
            CloseDevice(hDevice);
            continue;
        }
        ReleaseDeviceList();
        m_ftStatus = UsbSetBaudRate(hDevice, dwBaudRate);
        if (m_ftStatus == USB_OK)
            m_ftStatus = UsbSetDataCharacteristics(hDevice, byWordLength, byStopBits, byParity);
        if (m_ftStatus != USB_OK) {
            CloseDevice(hDevice);
            return m_bError;
        }
        m_hDevice = hDevice;
        m_bError = 0;
        return m_bError;
    }
    return m_bError;
}

int CUsbConnection::Transact(DWORD dwFrameLength, DWORD dwReplyLength, BYTE* pbyRequest, BYTE byGuarded)
{
    const auto lock = Lock();
    if (!pbyRequest || dwFrameLength < 2)
        return 1;
    if (dwReplyLength > REPLY_SIZE)
        dwReplyLength = REPLY_SIZE;
    int nAttempts = 0;
    BYTE abyReceive[REPLY_SIZE];
    DWORD dwHave = 0;
    m_ftStatus = UsbSetTimeouts(m_hDevice, READ_TIMEOUT_MS, 0);

    if (byGuarded == 1) {
        BYTE abyGuard[GUARD_FRAME_LENGTH];
        BuildGuardWrite(abyGuard, GetCommandGuardWord());
        // A guard reply taken unwhole may have used the last attempt.
        if (!Exchange(abyGuard, GUARD_FRAME_LENGTH, dwReplyLength, abyReceive, nAttempts, dwHave)
            || nAttempts >= MAX_ATTEMPTS)
            return 1;
    }

    AppendRtuCrc(pbyRequest, dwFrameLength);
    if (!Exchange(pbyRequest, dwFrameLength, dwReplyLength, abyReceive, nAttempts, dwHave))
        return 1;
    memcpy(m_abyReply, abyReceive, dwReplyLength);
    m_dwReplyReceived = dwHave;
    return 0;
}

void CUsbConnection::Close()
{
    const auto lock = Lock();
    if (!m_hDevice)
        return;
    CloseDevice(m_hDevice);
    m_hDevice = nullptr;
}

// Builds the driver's device information list and reads it into
// m_pDeviceList; false when the driver fails or knows no device.
bool CUsbConnection::ReadDeviceList()
{
    DWORD dwCount = 0;
    m_ftStatus = UsbCreateDeviceInfoList(&dwCount);
    m_dwDeviceCount = m_ftStatus == USB_OK ? dwCount : 0;
    if (m_ftStatus != USB_OK || m_dwDeviceCount == 0)
        return false;
    ReleaseDeviceList();
    const DWORD dwAllocated = dwCount;
    m_pDeviceList = new DeviceInfoRecord[dwAllocated]();
    m_dwDeviceCount = dwAllocated;
    m_ftStatus = UsbGetDeviceInfoList(m_pDeviceList, &dwCount);
    // Never more records than the buffer holds, whatever the driver says.
    if (m_ftStatus == USB_OK)
        m_dwDeviceCount = dwCount < dwAllocated ? dwCount : dwAllocated;
    return m_ftStatus == USB_OK;
}

void CUsbConnection::ReleaseDeviceList()
{
    delete[] m_pDeviceList;
    m_pDeviceList = nullptr;
}

// A converter whose COM port number cannot be read gets an empty port text:
// no port text the user can choose will ever open it.
bool CUsbConnection::ReadPortText(UsbHandle hDevice, CString& strPortText)
{
    LONG lComPort = 0;
    m_ftStatus = UsbGetComPortNumber(hDevice, &lComPort);
    if (m_ftStatus != USB_OK) {
        strPortText.Empty();
        return false;
    }
    strPortText.Format("COM %i", static_cast<int>(lComPort));
    return true;
}

// Queues are emptied while the handle is still valid, then it is closed.
void CUsbConnection::CloseDevice(UsbHandle hDevice)
{
    UsbPurge(hDevice);
    m_ftStatus = UsbClose(hDevice);
}

// What is queued before a request is the tail of an earlier, longer reply or
// a late answer to an earlier attempt; left there, it would be taken for the
// start of the reply to come.
void CUsbConnection::DiscardQueuedBytes()
{
    BYTE abyDiscard[REPLY_SIZE];
    UsbSetTimeouts(m_hDevice, DRAIN_TIMEOUT_MS, 0);
    for (int i = 0; i < MAX_DRAIN_READS; ++i) {
        DWORD dwRead = 0;
        if (UsbRead(m_hDevice, abyDiscard, sizeof abyDiscard, &dwRead) != USB_OK || dwRead == 0)
            break;
    }
}

// Writes the frame and reads its reply, each read one attempt of those left.
// A reply that provably answers another request (late, to an earlier frame)
// is dropped and the line read on: this frame's reply may follow it. An
// accepted reply is read on too, without writing the frame again, until it
// is whole or the reply length is read: a device that answers late in a read
// has the rest of its reply in the next. One that never comes whole is taken
// as it is when the attempts run out.
bool CUsbConnection::Exchange(const BYTE* pbyFrame, DWORD dwFrameLength, DWORD dwReplyLength, BYTE* pbyReceive,
                              int& nAttempts, DWORD& dwHave)
{
    dwHave = 0;
    DWORD dwSkip = 0;   // bytes of a dropped reply still to come
    bool bWrite = true;
    for (;;) {
        if (bWrite)
            dwHave = dwSkip = 0;
        const bool bRead = (!bWrite || WriteFrame(pbyFrame, dwFrameLength))
            && ReadReply(dwReplyLength, pbyReceive, dwHave);
        const bool bDropped = bRead && DropForeignReplies(pbyFrame, dwFrameLength, pbyReceive, dwHave, dwSkip);
        // The rest of a long reply read with a short reply length is passed
        // over in one go, not a reply length per attempt.
        if (bDropped && dwHave == 0)
            SkipBytes(dwSkip);
        const bool bAccepted = bRead && !bDropped && dwHave > 0 && IsAcceptedReply(pbyFrame, pbyReceive, dwHave);
        if (bAccepted && (dwHave >= dwReplyLength || IsWholeReply(pbyReceive, dwHave)))
            return true;
        nAttempts = IncrementCounter(nAttempts);
        if (nAttempts >= MAX_ATTEMPTS)
            return bAccepted;
        bWrite = !bDropped && !bAccepted;
    }
}

bool CUsbConnection::WriteFrame(const BYTE* pbyFrame, DWORD dwFrameLength)
{
    DiscardQueuedBytes();
    m_ftStatus = UsbSetTimeouts(m_hDevice, READ_TIMEOUT_MS, 0);
    DWORD dwWritten = 0;
    m_ftStatus = UsbWrite(m_hDevice, const_cast<BYTE*>(pbyFrame), dwFrameLength, &dwWritten);
    return m_ftStatus == USB_OK && dwWritten == dwFrameLength;
}

// Reads behind the dwHave bytes already there, up to the reply length; false
// when the read fails.
bool CUsbConnection::ReadReply(DWORD dwReplyLength, BYTE* pbyReceive, DWORD& dwHave)
{
    if (dwHave == 0)
        memset(pbyReceive, 0, REPLY_SIZE);
    if (dwHave >= dwReplyLength)
        return true;
    DWORD dwReceived = 0;
    m_ftStatus = UsbRead(m_hDevice, pbyReceive + dwHave, dwReplyLength - dwHave, &dwReceived);
    if (m_ftStatus != USB_OK)
        return false;
    dwHave += dwReceived < dwReplyLength - dwHave ? dwReceived : dwReplyLength - dwHave;
    return true;
}

// Reads up to dwSkip bytes and throws them away; dwSkip keeps what did not come.
void CUsbConnection::SkipBytes(DWORD& dwSkip)
{
    BYTE abyDiscard[REPLY_SIZE];
    while (dwSkip > 0) {
        DWORD dwRead = 0;
        const DWORD dwWant = dwSkip < DWORD(REPLY_SIZE) ? dwSkip : DWORD(REPLY_SIZE);
        if (UsbRead(m_hDevice, abyDiscard, dwWant, &dwRead) != USB_OK || dwRead == 0)
            return;
        dwSkip -= dwRead < dwSkip ? dwRead : dwSkip;
    }
}

// Takes the replies to other requests off the front, with the rest of one
// that an earlier read cut off; true when there was one. What a reply has
// beyond the bytes read is left in dwSkip, to be dropped from the next read.
bool CUsbConnection::DropForeignReplies(const BYTE* pbyFrame, DWORD dwFrameLength, BYTE* pbyReceive, DWORD& dwHave,
                                        DWORD& dwSkip)
{
    bool bDropped = false;
    while (dwHave > 0) {
        DWORD dwDrop = dwSkip;
        if (dwDrop == 0)
            dwDrop = ForeignReplyLength(pbyFrame, dwFrameLength, pbyReceive, dwHave);
        if (dwDrop == 0)
            break;
        const DWORD dwNow = dwDrop < dwHave ? dwDrop : dwHave;
        memmove(pbyReceive, pbyReceive + dwNow, dwHave - dwNow);
        dwHave -= dwNow;
        memset(pbyReceive + dwHave, 0, REPLY_SIZE - dwHave);
        dwSkip = dwDrop - dwNow;
        bDropped = true;
    }
    return bDropped;
}
