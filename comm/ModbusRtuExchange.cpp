/*
 * Runs Modbus RTU register reads, writes, commands and the store sequence over a CUsbConnection.
 * Each exchange builds its frame with the RegisterMap helpers and judges the reply that Transact
 * leaves in m_abyReply. The single exchanges need a device already opened with OpenDeviceOverUsb.
 * RunCommandOverUsb and RestoreDefaultsOverUsb open and close the device themselves. StoreOverUsb
 * writes SAVE_START, polls REG_SAVE, then writes SAVE_DONE.
 */
#include "comm/ModbusRtuExchange.h"
#include "comm/RegisterMap.h"

namespace {

constexpr BYTE WORD_LENGTH = 8;
constexpr BYTE ONE_STOP_BIT = 0;
constexpr BYTE NO_PARITY = 0;
// The longest block a page writes is the 45 registers of the network settings.
constexpr int MAX_WRITE_FRAME_LENGTH = 9 + 2 * REG_NETWORK_SETTINGS_COUNT;

// Succeeds only when Transact returns 0 and the reply repeats the frame's function code, so an
// exception reply (function code with its high bit set) fails. byGuarded is passed straight to
// Transact: 1 for commands, 0 for every other exchange here.
bool Exchange(CUsbConnection& usb, BYTE* pbyFrame, int nLength, DWORD dwReplyLength, BYTE byGuarded)
{
    return usb.Transact(static_cast<DWORD>(nLength), dwReplyLength, pbyFrame, byGuarded) == 0
        && IsRtuReplyTo(usb.m_abyReply, pbyFrame);
}

bool WriteRegister(CUsbConnection& usb, int nRegister, int nValue)
{
    BYTE abyFrame[RTU_REGISTER_WRITE_FRAME_LENGTH];
    const int nLength = MakeRtuRegisterWriteFrame(nRegister, nValue, abyFrame);
    return Exchange(usb, abyFrame, nLength, USB_COMMAND_REPLY_LENGTH, 0);
}

// Reads REG_SAVE until it reads SAVE_STORED; gives up once it has made the
// profile's least reads and polled its least time.
bool PollSaveRegister(CUsbConnection& usb, const UsbStoreProfile& profile)
{
    BYTE abyFrame[RTU_READ_FRAME_LENGTH];
    const int nLength = MakeRtuReadFrame(REG_SAVE, 1, abyFrame);
    const DWORD dwStart = ::GetTickCount();
    // The first read always happens before any limit is checked, and both limits must be met to
    // give up. With the serial profile {10, 7, 1000, 50}, reads go on past ten until 1000 ms have
    // passed. With the IP profile {80, 200, 0, 0}, it stops after exactly 80 reads. The DWORD
    // subtraction stays right across a GetTickCount wraparound.
    for (int nReads = 1;; ++nReads) {
        if (Exchange(usb, abyFrame, nLength, profile.dwReadReplyLength, 0) && IsSaveRegisterStored(usb.m_abyReply))
            return true;
        if (nReads >= profile.nLeastReads && ::GetTickCount() - dwStart >= profile.dwLeastPollMs)
            return false;
        ::Sleep(profile.dwReadPauseMs);
    }
}

} // namespace

int OpenDeviceOverUsb(CUsbConnection& usb, const CString& strPortText)
{
    return usb.Open(USB_DEVICE_DESCRIPTION, strPortText, USB_BAUD_RATE, WORD_LENGTH, ONE_STOP_BIT, NO_PARITY);
}

bool ReadRegistersOverUsb(CUsbConnection& usb, int nFirst, int nCount)
{
    // Rejects a count whose whole reply (5 + 2n bytes) would not fit CUsbConnection::REPLY_SIZE;
    // 45 registers need 95 bytes.
    if (nCount < 1 || RtuReadReplyLength(nCount) > CUsbConnection::REPLY_SIZE)
        return false;
    BYTE abyFrame[RTU_READ_FRAME_LENGTH];
    const int nLength = MakeRtuReadFrame(nFirst, nCount, abyFrame);
    return usb.Transact(static_cast<DWORD>(nLength), RtuReadReplyLength(nCount), abyFrame, 0) == 0
        && IsCompleteRtuReadReply(usb.m_abyReply, usb.m_dwReplyReceived, nCount);
}

bool WriteRegistersOverUsb(CUsbConnection& usb, int nFirst, int nCount, const BYTE* pbyData, DWORD dwReplyLength)
{
    // The upper bound keeps the frame within abyFrame: 45 registers give 9 + 90 = 99 bytes,
    // MAX_WRITE_FRAME_LENGTH.
    if (nCount < 1 || nCount > REG_NETWORK_SETTINGS_COUNT)
        return false;
    BYTE abyFrame[MAX_WRITE_FRAME_LENGTH];
    const int nLength = MakeRtuWriteFrame(nFirst, nCount, pbyData, abyFrame);
    return Exchange(usb, abyFrame, nLength, dwReplyLength, 0);
}

bool SendCommandOverUsb(CUsbConnection& usb, int nCode, DWORD dwReplyLength)
{
    BYTE abyFrame[RTU_REGISTER_WRITE_FRAME_LENGTH];
    const int nLength = MakeRtuCommandFrame(nCode, abyFrame);
    return Exchange(usb, abyFrame, nLength, dwReplyLength, 1);
}

bool RunCommandOverUsb(CUsbConnection& usb, const CString& strPortText, int nCode)
{
    const bool bDone = OpenDeviceOverUsb(usb, strPortText) == 0
        && SendCommandOverUsb(usb, nCode, USB_COMMAND_REPLY_LENGTH);
    // Runs whether or not the open or the command succeeded; when the open fails, no command is
    // sent.
    usb.Close();
    return bDone;
}

bool RestoreDefaultsOverUsb(CUsbConnection& usb, const CString& strPortText, DWORD dwPauseMs)
{
    if (!RunCommandOverUsb(usb, strPortText, COMMAND_RESTORE_DEFAULTS))
        return false;
    ::Sleep(dwPauseMs);
    return RunCommandOverUsb(usb, strPortText, COMMAND_STORE_DEFAULTS);
}

UsbStoreResult StoreOverUsb(CUsbConnection& usb, const UsbStoreProfile& profile)
{
    if (!WriteRegister(usb, REG_SAVE, SAVE_START))
        return USB_STORE_NOT_STARTED;
    if (!PollSaveRegister(usb, profile))
        return USB_STORE_NOT_STORED;
    return WriteRegister(usb, REG_SAVE, SAVE_DONE) ? USB_STORE_DONE : USB_STORE_NOT_FINISHED;
}
