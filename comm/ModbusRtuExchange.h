#pragma once
#include "comm/CUsbConnection.h"
#include "comm/RegisterMap.h"

// Register exchanges and the command and store sequences over USB (Modbus RTU
// through CUsbConnection). The pages call these rather than build frames.
//
// Device list, USB mode (opens and closes the device itself):
//   RunCommandOverUsb(g_listUsb, g_strSelectedDevice, COMMAND_RESTART)         false: 170
//   RunCommandOverUsb(g_listUsb, g_strSelectedDevice, COMMAND_DELETE_ARCHIVE)  true: 268, false: 170
//   RestoreDefaultsOverUsb(g_listUsb, g_strSelectedDevice)                      true: 270, false: 170
// IP and serial pages, on a device opened with OpenDeviceOverUsb (closed by the page):
//   ReadRegistersOverUsb(m_usb, REG_NETWORK_SETTINGS, REG_NETWORK_SETTINGS_COUNT)  data from m_abyReply[3]
//   WriteRegistersOverUsb(m_usb, 4016, 11, g_abySaveBlock, 7)
//   SendCommandOverUsb(m_usb, COMMAND_DEFAULT_MAC, 7)       restart: COMMAND_RESTART, 7 (IP) or 200 (serial)
//   StoreOverUsb(m_usb, USB_STORE_IP_PAGE) == USB_STORE_DONE      or USB_STORE_SERIAL_PAGE

constexpr LPCSTR USB_DEVICE_DESCRIPTION = "Zereredideda/Zoveza KT47";
constexpr DWORD USB_DEVICE_ID = 0x04036008;
constexpr DWORD USB_BAUD_RATE = 115200;
// The reply length of the device list's and the IP page's commands.
constexpr DWORD USB_COMMAND_REPLY_LENGTH = 7;

// Opens the device of the port text ("COM %i") with the line settings every
// page uses; 0 open, 1 failed.
int OpenDeviceOverUsb(CUsbConnection& usb, const CString& strPortText);

// One exchange each on the open device; true when a reply came that carries
// out the request (no exception). dwReplyLength is the most one read takes.
// A read takes the whole reply and counts only when it is complete: its
// length, byte count and check bytes agree, so that every register it
// gives is one the device sent.
bool ReadRegistersOverUsb(CUsbConnection& usb, int nFirst, int nCount);
bool WriteRegistersOverUsb(CUsbConnection& usb, int nFirst, int nCount, const BYTE* pbyData, DWORD dwReplyLength);
// The command code to REG_COMMAND, guarded: the transport writes the guard word first.
bool SendCommandOverUsb(CUsbConnection& usb, int nCode, DWORD dwReplyLength);

// Open, command, close.
bool RunCommandOverUsb(CUsbConnection& usb, const CString& strPortText, int nCode);
// The default configuration: COMMAND_RESTORE_DEFAULTS, then dwPauseMs later
// COMMAND_STORE_DEFAULTS, each in an open and close of its own; the second
// is not sent when the first fails.
bool RestoreDefaultsOverUsb(CUsbConnection& usb, const CString& strPortText,
                            DWORD dwPauseMs = DEFAULT_CONFIG_PAUSE_MS);

// How a page polls REG_SAVE for SAVE_STORED during a store: it gives up once
// it has made nLeastReads reads and polled for dwLeastPollMs.
struct UsbStoreProfile
{
    int nLeastReads;
    DWORD dwReadReplyLength;
    DWORD dwLeastPollMs;
    DWORD dwReadPauseMs;   // between two reads
};
// Eighty reads, each waiting out the read time-out for its long reply length.
constexpr UsbStoreProfile USB_STORE_IP_PAGE = {80, 200, 0, 0};
// Ten reads back to back pass in a few tens of milliseconds: the device gets
// as long as a store over Modbus TCP gives it.
constexpr UsbStoreProfile USB_STORE_SERIAL_PAGE = {10, 7, STORE_WAIT_SERIAL_PAGE_MS, 50};

enum UsbStoreResult
{
    USB_STORE_DONE,          // stored, and SAVE_DONE written
    USB_STORE_NOT_STARTED,   // the write of SAVE_START failed; nothing polled
    USB_STORE_NOT_STORED,    // REG_SAVE never read SAVE_STORED; SAVE_DONE not written
    USB_STORE_NOT_FINISHED,  // stored, but the write of SAVE_DONE failed
};

// The store after a page's blocks, on the open device: SAVE_START to
// REG_SAVE, read REG_SAVE until it reads SAVE_STORED (as the profile says),
// then SAVE_DONE. The IP page counts USB_STORE_NOT_FINISHED as saved (it
// does not examine the last write), the serial page as failed.
UsbStoreResult StoreOverUsb(CUsbConnection& usb, const UsbStoreProfile& profile);
