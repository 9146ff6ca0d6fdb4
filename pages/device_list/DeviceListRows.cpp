/*
 * Text and index helpers for the device list. They format the cells of a found device, build the
 * list title and the device's web address, and map a clicked row back to a table or port index.
 * They also pick the USB rows, size the grid to the page and fill or wipe a password field. None
 * of them touches a window; the search and selection code call them with data they have copied or
 * locked.
 */
#include "pages/device_list/DeviceListRows.h"
#include "comm/CCommonWnds.h"
#include "comm/ModbusRtuExchange.h"
#include "pages/ip/IpSettingsForm.h"
#include "widgets/CommMode.h"
#include "res/resource.h"
#include <cstring>

CRect PlaceDeviceGrid(const CRect& rectRows, int nPageBottom, int nScrollBarWidth)
{
    // Unclipped while the rows fit or the page height is not yet known. For example, 30 rows end
    // at 72 + 540 = 612; on a page whose bottom is 400 the grid ends at 400 and grows by the
    // scroll bar width.
    if (nPageBottom <= 0 || rectRows.bottom <= nPageBottom)
        return rectRows;
    CRect rect = rectRows;
    const int nLowest = DEVICE_GRID_EMPTY_BOTTOM + DEVICE_ROW_HEIGHT;
    // Never above the header plus one row, 72 + 18 = 90, even on a page only 60 high.
    rect.bottom = nPageBottom > nLowest ? nPageBottom : nLowest;
    rect.right += nScrollBarWidth;
    return rect;
}

CString FormatDeviceText(const char* pchText, int nLength)
{
    int nUsed = 0;
    // Also stops at nLength, so a field filled to its end without a zero byte still gives its full
    // text.
    while (nUsed < nLength && pchText[nUsed] != '\0')
        ++nUsed;
    return CString(pchText, nUsed);
}

CString FormatIpAddress(DWORD dwAddress)
{
    // The bytes are taken in memory order, so for an address in network byte order the first byte
    // is the first octet.
    const BYTE* pbyOctets = reinterpret_cast<const BYTE*>(&dwAddress);
    CString strText;
    strText.Format("%i.%i.%i.%i", pbyOctets[0], pbyOctets[1], pbyOctets[2], pbyOctets[3]);
    return strText;
}

void FormatDeviceRow(const DeviceEntry& entry, CString astrCells[NETWORK_COLUMNS])
{
    astrCells[0] = FormatDeviceText(entry.achSerialNo, sizeof entry.achSerialNo);
    astrCells[1] = FormatDeviceText(entry.szName, sizeof entry.szName);
    astrCells[2] = FormatMacAddress(entry.abyMac);
    astrCells[3] = FormatIpAddress(entry.dwIpAddress);
    astrCells[4] = FormatCarriedAddress(entry.abyMask);
    astrCells[5] = FormatCarriedAddress(entry.abyGateway);
    astrCells[6] = FormatDeviceText(entry.achVersion, sizeof entry.achVersion);
}

CString MakeDeviceWebAddress(const DeviceEntry& entry)
{
    const int nPort = CCommonWnds::MakeWord(entry.abyWebPort[0], entry.abyWebPort[1]);
    CString strAddress = "http://" + FormatIpAddress(entry.dwIpAddress);
    // Port 0 and the HTTP default 80 are left out; a port of 8080 appends ":8080".
    if (nPort != 0 && nPort != 80) {
        CString strPort;
        strPort.Format(":%i", nPort);
        strAddress += strPort;
    }
    return strAddress;
}

int FindDeviceOfRow(const DeviceEntry* pDevices, int nCount, int nRow, const CString& strMacText)
{
    if (nRow < 1)
        return -1;
    int nIndex = -1;
    // No early exit: with duplicate MAC texts the last entry wins.
    for (int i = 0; i < nCount; ++i) {
        if (FormatMacAddress(pDevices[i].abyMac) == strMacText)
            nIndex = i;
    }
    return nIndex;
}

int FindPortOfRow(const CString* pPortTexts, int nCount, int nRow, const CString& strPortText)
{
    // An empty port text, as in the "No modules" row, matches nothing.
    if (nRow < 1 || strPortText.IsEmpty())
        return -1;
    int nIndex = -1;
    for (int j = 0; j < nCount; ++j) {
        if (pPortTexts[j] == strPortText)
            nIndex = j;
    }
    return nIndex;
}

std::vector<UsbDeviceRow> MakeUsbDeviceRows(const DeviceInfoRecord* pRecords, int nCount, const CString* pPortTexts,
                                            int nPortTexts)
{
    std::vector<UsbDeviceRow> rows;
    // A null list gives no rows, and both arrays are read only up to the shorter count.
    for (int i = 0; pRecords && i < nCount && i < nPortTexts; ++i) {
        const CString strDescription = FormatDeviceText(pRecords[i].szDescription, sizeof pRecords[i].szDescription);
        // Only records that describe the expected device get a row, and each keeps the port text
        // at the same index.
        if (strDescription == USB_DEVICE_DESCRIPTION)
            rows.push_back({strDescription, pPortTexts[i]});
    }
    return rows;
}

CString MakeListTitle(int nCommMode, BOOL bDeviceShown, const CString& strSelectedDevice)
{
    CString strTitle;
    strTitle.LoadString(IDS_DEVICE_LIST_TITLE);
    if (!bDeviceShown)
        return strTitle;
    UINT nLabelId = 0;
    if (nCommMode == COMM_MODE_USB && !strSelectedDevice.IsEmpty())
        nLabelId = IDS_SELECTED_SERIAL_PORT;
    else if (nCommMode != COMM_MODE_USB && strSelectedDevice != "0.0.0.0")
        nLabelId = IDS_SELECTED_DEVICE_IP;
    if (nLabelId == 0)
        return strTitle;
    CString strLabel;
    strLabel.LoadString(nLabelId);
    return strTitle + " - " + strLabel + " - " + strSelectedDevice;
}

void CopyPasswordField(char achField[PASSWORD_SIZE], const CString& strPassword)
{
    std::memset(achField, 0, PASSWORD_SIZE);
    // At most PASSWORD_SIZE bytes are copied, so a text that long or longer fills the field with
    // no terminating zero.
    const int nLength = strPassword.GetLength() < PASSWORD_SIZE ? strPassword.GetLength() : PASSWORD_SIZE;
    std::memcpy(achField, strPassword.GetString(), nLength);
}

void WipePasswordField(char achField[PASSWORD_SIZE])
{
    // SecureZeroMemory is not removed by the optimiser as a dead store.
    SecureZeroMemory(achField, PASSWORD_SIZE);
}
