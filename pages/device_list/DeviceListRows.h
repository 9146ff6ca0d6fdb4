#pragma once
#include "comm/DeviceProtocol.h"
#include "platform/ftd2xx/UsbDriver.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CString.h"
#include <windows.h>
#include <vector>

// What the device list shows of a device and how a clicked row leads back to
// it: pure text and index work, no windows.

constexpr int NETWORK_COLUMNS = 7;
constexpr int USB_COLUMNS = 2;
constexpr int MAC_COLUMN = 2;
constexpr int PORT_COLUMN = 1;
// Rows are 18 pixels; the grid without device rows ends at 72.
constexpr int DEVICE_GRID_TOP = 50;
constexpr int DEVICE_GRID_EMPTY_BOTTOM = 72;
constexpr int DEVICE_ROW_HEIGHT = 18;

// Where the device grid lies: where its rows put it while they all fit above
// the page's bottom; else it ends there (never above its header and one row)
// and is wider by the vertical scroll bar that it then shows. A page that
// has no height yet clips nothing.
CRect PlaceDeviceGrid(const CRect& rectRows, int nPageBottom, int nScrollBarWidth);

// A fixed-length device text up to its first zero byte.
CString FormatDeviceText(const char* pchText, int nLength);
// An address in network byte order as dotted text.
CString FormatIpAddress(DWORD dwAddress);
// The seven cells of a device's row, in column order.
void FormatDeviceRow(const DeviceEntry& entry, CString astrCells[NETWORK_COLUMNS]);

// The address of the device's own web page, at the web server port it announced.
CString MakeDeviceWebAddress(const DeviceEntry& entry);

// The device a clicked row stands for: the last entry whose MAC text equals
// the row's; -1 for the header row and for a row whose device the table does
// not hold (a "No modules" row, or a table that a new search is refilling).
int FindDeviceOfRow(const DeviceEntry* pDevices, int nCount, int nRow, const CString& strMacText);
// The same over the USB device list, matched by the row's port text; an
// empty text names no port.
int FindPortOfRow(const CString* pPortTexts, int nCount, int nRow, const CString& strPortText);

// The rows of the USB list: the records of the driver's list that describe
// a KT47, with the port text kept at their position (the first nPortTexts only).
struct UsbDeviceRow
{
    CString strDescription;
    CString strPort;
};
std::vector<UsbDeviceRow> MakeUsbDeviceRows(const DeviceInfoRecord* pRecords, int nCount, const CString* pPortTexts,
                                            int nPortTexts);

// The title over the list: with the chosen device when one is shown.
CString MakeListTitle(int nCommMode, BOOL bDeviceShown, const CString& strSelectedDevice);

// A password dialog's text into a command's 15-byte field, zero-filled; and the
// field wiped once the command has gone.
void CopyPasswordField(char achField[PASSWORD_SIZE], const CString& strPassword);
void WipePasswordField(char achField[PASSWORD_SIZE]);
