/*
 * Turns clicks on the device grid into a chosen device. A left click looks up the clicked row in
 * the USB port list or in the network device table, depending on the communication mode, and hands
 * the device to the IP, network and archive pages through their setters. A right click does the
 * same lookup, records the device and its settings for the menu commands and shows the matching
 * popup menu. Rows are matched by the text of their MAC or port cell, never by row number, since
 * the grid is sorted. A row with no device clears the shown device from the title, and a right
 * click then also shows a message.
 */
#include "pages/device_list/CFinder.h"
#include "pages/device_list/DeviceListRows.h"
#include "pages/device_list/DeviceListState.h"
#include "platform/grid/CGridCtrl.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CMenu.h"
#include "widgets/CommMode.h"
#include "widgets/CPageButton.h"
#include "res/resource.h"
#include <cstring>

using namespace device_list;

namespace {

int NotifiedRow(const NMHDR* pNotifyStruct)
{
    // The grid's notification carries NM_GRIDVIEW, whose iRow is the clicked row; row 0 is the
    // header.
    return reinterpret_cast<const NM_GRIDVIEW*>(pNotifyStruct)->iRow;
}

int ModbusPortOf(const DeviceEntry& entry)
{
    return CCommonWnds::MakeWord(entry.abyModbusPort[0], entry.abyModbusPort[1]);
}

// The device a network row stands for, copied out of the table; FALSE when
// the row holds none.
BOOL FindNetworkDevice(int nRow, int& nIndex, DeviceEntry& entry)
{
    const CString strMac = g_pDeviceGrid->GetItemText(nRow, MAC_COLUMN);
    const auto lock = g_listConnection.LockTable();
    const int nCount = g_listConnection.GetDeviceCount();
    nIndex = FindDeviceOfRow(g_listConnection.m_aDevices, nCount, nRow, strMac);
    if (nIndex < 0)
        return FALSE;
    // Copied so the caller can use the entry after the table lock is released.
    entry = g_listConnection.m_aDevices[nIndex];
    return TRUE;
}

// The port text of a USB row. A USB search that is listing the devices right
// now is about to replace the rows: the click then finds no device.
BOOL FindUsbDevice(int nRow, int& nIndex, CString& strPort)
{
    // try_to_lock means the click never waits. Both search workers hold this lock for their whole
    // run, so a click during any search finds no device here.
    std::unique_lock<std::mutex> searchLock(g_lockSearch, std::try_to_lock);
    if (!searchLock.owns_lock())
        return FALSE;
    const CString strPortText = g_pDeviceGrid->GetItemText(nRow, PORT_COLUMN);
    const auto usbLock = g_listUsb.Lock();
    int nListed = static_cast<int>(g_listUsb.m_dwDeviceCount);
    // The port text array has PORT_TEXT_COUNT entries, so a longer driver list is searched only
    // that far.
    if (nListed > CUsbConnection::PORT_TEXT_COUNT)
        nListed = CUsbConnection::PORT_TEXT_COUNT;
    nIndex = FindPortOfRow(g_listUsb.m_astrComPort, nListed, nRow, strPortText);
    if (nIndex < 0)
        return FALSE;
    strPort = g_listUsb.m_astrComPort[nIndex];
    return TRUE;
}

} // namespace

void CFinder::OnGridClick(NMHDR* pNotifyStruct, LRESULT*)
{
    const int nRow = NotifiedRow(pNotifyStruct);
    int nIndex = -1;
    if (GetCommMode() == COMM_MODE_USB) {
        CString strPort;
        // A row with no device clears the shown device but shows no message, unlike a right click.
        if (!FindUsbDevice(nRow, nIndex, strPort)) {
            g_bDeviceShown = 0;
            ShowTitle();
            return;
        }
        HandOverUsbDevice(strPort);
        return;
    }
    DeviceEntry entry;
    if (!FindNetworkDevice(nRow, nIndex, entry)) {
        g_bDeviceShown = 0;
        ShowTitle();
        return;
    }
    HandOverNetworkDevice(entry);
}

void CFinder::HandOverNetworkDevice(const DeviceEntry& entry)
{
    m_dwSelectedIp = entry.dwIpAddress;
    const int nPort = ModbusPortOf(entry);
    // The unit byte is the second byte of the entry's first auxiliary word.
    const BYTE byUnit = entry.abyAuxWord1[1];
    m_wndConfigureIp.SetDevice(m_dwSelectedIp, byUnit, nPort);
    // The IP page loads on its request timer while this flag is 1 and its selected button is 2.
    m_wndConfigureIp.SetTcpLoadRequest(1);
    SetSelectedDeviceText(FormatIpAddress(m_dwSelectedIp));
    g_bDeviceShown = 1;
    ShowTitle();
    m_wndConfigureNetwork.SetDevice(m_dwSelectedIp, byUnit, nPort);
    m_wndConfigureNetwork.SetTcpLoadRequest(1);
    m_wndArchiveLoad.SetDevice(m_dwSelectedIp, byUnit, nPort);
    m_wndArchiveLoad.SetRefreshRequest(1);
    // A running download keeps the other pages from loading.
    if (g_bDownloadRunning == 1) {
        m_wndConfigureIp.SetTcpLoadRequest(0);
        m_wndConfigureNetwork.SetTcpLoadRequest(0);
    }
}

void CFinder::HandOverUsbDevice(const CString& strPort)
{
    // A USB device has no address, so the pages get zeros and switch from TCP loading to USB
    // loading at the given port. The archive page gets no refresh, only its USB notice.
    m_wndConfigureIp.SetDevice(0, 0, 0);
    m_wndConfigureIp.SetTcpLoadRequest(0);
    // The IP page clears this flag itself before its one USB load.
    m_wndConfigureIp.SetUsbLoadRequest(1);
    m_wndConfigureNetwork.SetUsbLoadRequest(1);
    m_wndConfigureNetwork.SetTcpLoadRequest(0);
    m_wndConfigureNetwork.SetDevice(0, 0, 0);
    m_wndArchiveLoad.SetRefreshRequest(0);
    m_wndArchiveLoad.SetUsbNotice(1);
    m_wndArchiveLoad.SetDevice(0, 0, 0);
    SetSelectedDeviceText(strPort);
    m_wndConfigureIp.SetSerialPort(strPort);
    m_wndConfigureNetwork.SetSerialPort(strPort);
    g_bDeviceShown = 1;
    ShowTitle();
}

void CFinder::OnGridRightClick(NMHDR* pNotifyStruct, LRESULT*)
{
    const int nRow = NotifiedRow(pNotifyStruct);
    int nIndex = -1;
    if (GetCommMode() == COMM_MODE_USB) {
        CString strPort;
        if (!FindUsbDevice(nRow, nIndex, strPort)) {
            ShowNoDeviceChosen();
            return;
        }
        // Table or port index, kept for the menu commands.
        g_nSelectedDevice = nIndex;
        SetSelectedDeviceText(strPort);
        g_bDeviceShown = 1;
        ShowTitle();
        TrackMenu(IDR_USB_DEVICE_MENU);
        return;
    }
    DeviceEntry entry;
    if (!FindNetworkDevice(nRow, nIndex, entry)) {
        ShowNoDeviceChosen();
        return;
    }
    g_nSelectedDevice = nIndex;
    PrepareNetworkCommands(nRow, entry);
    TrackMenu(IDR_DEVICE_MENU);
}

void CFinder::PrepareNetworkCommands(int nRow, const DeviceEntry& entry)
{
    // Highlights the whole row, all seven columns.
    g_pDeviceGrid->SetSelectedRange(nRow, 0, nRow, NETWORK_COLUMNS - 1);
    m_dwSelectedIp = entry.dwIpAddress;
    SetSelectedDeviceText(FormatIpAddress(m_dwSelectedIp));
    g_bDeviceShown = 1;
    ShowTitle();
    // Unlike a left click, the unit passed here is the low byte of the table index: index 259
    // gives 3.
    m_wndConfigureIp.SetDevice(m_dwSelectedIp, static_cast<BYTE>(g_nSelectedDevice & 0xFF), ModbusPortOf(entry));
    m_wndConfigureIp.SetTcpLoadRequest(1);

    m_commandDevice = entry;
    // ShowNoDeviceChosen clears this flag again when a right click hits no device.
    m_bCommandDeviceValid = TRUE;
    std::memcpy(m_commandParams.abyMac, entry.abyMac, sizeof m_commandParams.abyMac);

    m_dlgChangeIp.m_strIpAddress = GetSelectedDeviceText();
    m_dlgChangeIp.m_strSubnetMask = FormatCarriedAddress(entry.abyMask);
    m_dlgChangeIp.m_strGatewayAddress = FormatCarriedAddress(entry.abyGateway);
    m_dlgChangeIp.m_nDhcpOn = entry.byDhcp;
    m_dlgChangeIp.m_nRestartOn = entry.byRestart;
    // Eight bytes, two per port, copied as stored in the entry: FTP data, FTP command, web,
    // Modbus.
    std::memcpy(&m_dlgChangeIp.m_abyPortWords[0], entry.abyFtpDataPort, 2);
    std::memcpy(&m_dlgChangeIp.m_abyPortWords[2], entry.abyFtpCommandPort, 2);
    std::memcpy(&m_dlgChangeIp.m_abyPortWords[4], entry.abyWebPort, 2);
    std::memcpy(&m_dlgChangeIp.m_abyPortWords[6], entry.abyModbusPort, 2);
}

void CFinder::TrackMenu(UINT nMenuId)
{
    CMenu menu;
    // A menu that fails to load shows nothing, and the choices made above stay.
    if (!menu.LoadMenu(nMenuId))
        return;
    POINT pt;
    ::GetCursorPos(&pt);
    // Commands from the first submenu go to this window.
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

// Off the device rows there is nothing for a command to act on.
void CFinder::ShowNoDeviceChosen()
{
    m_bCommandDeviceValid = FALSE;
    g_bDeviceShown = 0;
    ShowTitle();
    AfxMessageBox(IDS_NO_DEVICE_CHOSEN, MB_OK);
}

void CFinder::OnRefresh()
{
    // Only a plain click, with the button in the focus state alone, starts a search.
    if (RefreshButton().SendMessage(BM_GETSTATE) != BST_FOCUS)
        return;
    if (GetCommMode() == COMM_MODE_MODBUS_TCP)
        StartNetworkSearch();
    else
        StartUsbSearch();
    // Runs after the search's modal progress dialog has closed, clearing the shown device again
    // and resetting the other pages.
    g_bDeviceShown = 0;
    ShowTitle();
    ResetOtherPages();
}
