/*
 * Runs the device list's searches and lays out its grid. A start request on the page's thread
 * counts the search, starts a worker thread and shows the progress dialog modally. The worker
 * holds g_lockSearch for its whole run, empties the connection's device table and resets the grid.
 * It then fills the grid with a header row and device rows, or with a single "No modules" row.
 * After each slow step the worker checks IsPageOpen and stops if the windows are gone. The grid's
 * rectangle in g_rectDeviceGrid grows by one row height per row; PlaceGrid and FitGridWidth then
 * move and size the window, and the refresh button is placed to its right.
 */
#include "pages/device_list/CFinder.h"
#include "pages/device_list/DeviceListRows.h"
#include "pages/device_list/DeviceListState.h"
#include "comm/ModbusRtuExchange.h"
#include "platform/grid/CGridCtrl.h"
#include "platform/mfc/CWinThread.h"
#include "widgets/CommMode.h"
#include "widgets/CPageButton.h"
#include "widgets/CProgres.h"
#include "widgets/PageSurface.h"
#include "res/resource.h"

using namespace device_list;

namespace {

const COLORREF kHeaderBackground = RGB(227, 201, 154);
const int kRefreshGap = 40;
const int kNetworkGridWidth = 604;
const int kNetworkGridHeight = 139;
const int kUsbGridWidth = 350;
const int kUsbGridHeight = 50;
const int kNarrowColumnWidth = 100;
const DWORD kFitPause = 100;
const UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

// Header texts in the column order FormatDeviceRow fills: serial, name, MAC, IP, mask, gateway,
// version. The MAC header therefore sits at column 2, the column MAC_COLUMN sorts by and matches
// clicks on.
const UINT kNetworkHeaders[NETWORK_COLUMNS] = { IDS_SERIAL_NUMBER, IDS_DEVICE_NAME, IDS_MAC_ADDRESS,
                                                IDS_IP_ADDRESS, IDS_SUBNET_MASK, IDS_GATEWAY,
                                                IDS_VERSION_NUMBER };

// A search counts as running from its start request to the end of its
// worker, whatever way the worker ends.
struct SearchEnd
{
    ~SearchEnd() { --g_nRunningSearches; }
};

// Sets both the text and the format of one cell. Every data and header cell goes through here, so
// all are centred on a single line and cut with an ellipsis when too wide.
void WriteCell(int nRow, int nCol, const CString& strText)
{
    GV_ITEM item;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.row = nRow;
    item.col = nCol;
    item.nFormat = kCellFormat;
    item.strText = strText;
    g_pDeviceGrid->SetItem(&item);
}

// Header cells live in row 0, the grid's one fixed row, with the header background colour.
void WriteHeader(int nCol, UINT nTextId)
{
    CString strText;
    strText.LoadString(nTextId);
    WriteCell(0, nCol, strText);
    g_pDeviceGrid->SetItemBkColour(0, nCol, kHeaderBackground);
}

void SetGridFont()
{
    CFont font;
    font.CreateFont(13, 0, 0, 0, FW_BOLD, 0, 0, 0, EASTEUROPE_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    g_pDeviceGrid->SetFont(&font);
}

// The grid as a search leaves it before the rows come in.
void PrepareForRows()
{
    CGridCtrl& grid = *g_pDeviceGrid;
    grid.SetListMode(TRUE);
    grid.SetSingleRowSelection(FALSE);
    grid.SetGridBkColor(kPageBackground);
    grid.SetEditable(FALSE);
    grid.EnableDragAndDrop(FALSE);
    // Bottom goes back to the header-only height. Each row added later adds DEVICE_ROW_HEIGHT, so
    // three devices end at 72 + 3 × 18 = 126.
    g_rectDeviceGrid.bottom = DEVICE_GRID_EMPTY_BOTTOM;
}

// The grid is moved to its new bottom once its rows are in: moving it for
// each row costs a repaint of the page per device.
void AppendDeviceRow()
{
    g_pDeviceGrid->InsertRow();
    g_rectDeviceGrid.bottom += DEVICE_ROW_HEIGHT;
}

// Final grid state for the network search: header clicks sort, widths fit the text and the user
// can no longer drag them.
void FinishSearch()
{
    CGridCtrl& grid = *g_pDeviceGrid;
    grid.SetHeaderSort(TRUE);
    grid.AutoSizeColumns();
    grid.SetColumnResize(FALSE);
    grid.RedrawWindow();
}

} // namespace

void CFinder::ResetOtherPages()
{
    m_wndConfigureIp.Reset();
    m_wndConfigureNetwork.Reset();
    m_wndArchiveLoad.ResetDevice();
}

void CFinder::StartNetworkSearch()
{
    g_bDeviceShown = 0;
    ShowTitle();
    ResetOtherPages();
    // Counted before the worker exists so the count covers the whole request. The worker's
    // SearchEnd takes it back; if the thread cannot be started nothing else will, so it is taken
    // back here.
    ++g_nRunningSearches;
    if (!AfxBeginThread(FinderSearchThreadProc, nullptr, THREAD_PRIORITY_NORMAL))
        --g_nRunningSearches;
    // Modal: this call returns only when the progress dialog ends, while the worker runs on its
    // own thread.
    g_dlgSearchProgress.DoModal();
}

void CFinder::StartUsbSearch()
{
    g_bDeviceShown = 0;
    ShowTitle();
    ResetOtherPages();
    ++g_nRunningSearches;
    if (!AfxBeginThread(FinderUsbSearchThreadProc, nullptr, THREAD_PRIORITY_NORMAL))
        --g_nRunningSearches;
    g_dlgSearchProgress.DoModal();
}

// The page's windows go with the main window; a worker that finds it gone
// leaves everything as it is.
UINT CFinder::FinderSearchThreadProc(LPVOID)
{
    std::lock_guard<std::mutex> lock(g_lockSearch);
    // Declared after the lock, so it is destroyed first: the count drops while the search lock is
    // still held, on every return path below.
    SearchEnd end;
    if (!IsPageOpen())
        return 0;
    // A failed search skips the request and the grid refill and runs only the closing steps below.
    if (g_bSearchFailed != 1) {
        SetSelectedDeviceText(CString());
        ShowTitle();
        RefreshButton().EnableWindow(FALSE);
        g_listConnection.ClearDeviceTable();
        PrepareForRows();

        // A broadcast on the search port, with the address in network byte order. A result of 1
        // means the request did not go out: no answers are then collected, and the grid shows the
        // "No modules" row.
        const BOOL bNotSent = g_listConnection.SendSearchRequest(UDP_SEARCH_PORT, htonl(INADDR_BROADCAST)) == 1;
        if (!bNotSent)
            g_listConnection.CollectSearchAnswers();
        // Collecting answers can take a while, and the page may have closed meanwhile.
        if (!IsPageOpen())
            return 0;
        // Filled in one go on the grid's own thread: a call from here per
        // cell would cost a trip to that thread each, thousands for a full table.
        g_pDeviceGrid->OnWindowThread([bNotSent] { FillNetworkGrid(bNotSent); });
        FitGridWidth();
        // A request that did not go out leaves the button where it was.
        if (!bNotSent)
            MoveRefreshButton();
    }
    if (!IsPageOpen())
        return 0;
    FinishSearch();
    g_bDeviceShown = 0;
    ShowTitle();
    RefreshButton().EnableWindow(TRUE);
    return 0;
}

UINT CFinder::FinderUsbSearchThreadProc(LPVOID)
{
    std::lock_guard<std::mutex> lock(g_lockSearch);
    SearchEnd end;
    if (!IsPageOpen())
        return 0;
    CGridCtrl& grid = *g_pDeviceGrid;
    grid.AutoSizeColumns();
    RefreshButton().EnableWindow(FALSE);
    g_listConnection.ClearDeviceTable();
    PrepareForRows();

    // Read under the transport's lock, taken once: a command on the
    // user-interface thread opens the device on the same object meanwhile,
    // and an open replaces the list this reads.
    int bError = 1;
    int nPortCount = 0;
    std::vector<UsbDeviceRow> rows;
    {
        const auto usbLock = g_listUsb.Lock();
        g_listUsb.ListDevices(USB_DEVICE_DESCRIPTION, USB_DEVICE_ID);
        bError = g_listUsb.m_bError;
        nPortCount = g_listUsb.m_nPortCount;
        // Copied out while the lock is held, so the grid work below never reads the driver's list.
        // Only the first PORT_TEXT_COUNT records can get a row.
        rows = MakeUsbDeviceRows(g_listUsb.m_pDeviceList, static_cast<int>(g_listUsb.m_dwDeviceCount),
                                 g_listUsb.m_astrComPort, CUsbConnection::PORT_TEXT_COUNT);
    }
    if (!IsPageOpen())
        return 0;
    // On a listing error the grid gets its header and a "No modules" row, and the refresh button
    // is not moved.
    if (bError) {
        grid.DeleteAllItems();
        SetupUsbGrid();
        AddNoModulesRow();
        grid.AutoSizeColumn(0);
        FitGridWidth();
        grid.RedrawWindow();
    } else {
        grid.DeleteAllItems();
        grid.SetColumnCount(USB_COLUMNS);
        SetupUsbGrid();
        // The choice between the "No modules" row and device rows rests on the driver's port
        // count. The rows written are those MakeUsbDeviceRows kept.
        if (nPortCount == 0) {
            AddNoModulesRow();
            grid.AutoSizeColumn(0);
        } else {
            grid.ShowWindow(SW_SHOW);
            grid.SetSingleRowSelection(TRUE);
            int nRow = 0;
            for (const UsbDeviceRow& row : rows) {
                AppendDeviceRow();
                // Row 0 is the header, so the first device goes to row 1.
                ++nRow;
                WriteCell(nRow, 0, row.strDescription);
                WriteCell(nRow, PORT_COLUMN, row.strPort);
                grid.RedrawWindow();
            }
            PlaceGrid();
            // Sorting by port text reorders the rows, so a click is matched back to its device by
            // that text, not by row number.
            grid.SortTextItems(PORT_COLUMN, TRUE);
            grid.AutoSizeColumns();
            // g_rectDeviceGrid.right still holds the width SetupUsbGrid set, 7 pixels per
            // character of the port header: an 11-character header gives 77 pixels.
            grid.SetColumnWidth(PORT_COLUMN, g_rectDeviceGrid.right);
            grid.RedrawWindow();
        }
        FitGridWidth();
        MoveRefreshButton();
    }
    if (!IsPageOpen())
        return 0;
    // The same closing steps as FinishSearch, without resizing the columns again.
    grid.SetHeaderSort(TRUE);
    grid.SetColumnResize(FALSE);
    grid.RedrawWindow();
    RefreshButton().EnableWindow(TRUE);
    g_bDeviceShown = 0;
    ShowTitle();
    return 0;
}

// Runs on the grid's window thread, called from the network worker. The table stays locked from
// the count to the last row, so the rows come from one state of the table.
void CFinder::FillNetworkGrid(BOOL bNotSent)
{
    CGridCtrl& grid = *g_pDeviceGrid;
    grid.DeleteAllItems();
    grid.SetColumnCount(NETWORK_COLUMNS);
    SetupNetworkGrid();
    const auto tableLock = g_listConnection.LockTable();
    const int nCount = g_listConnection.GetDeviceCount();
    // A request that never went out shows "No modules" even if the table holds entries.
    if (bNotSent || nCount == 0) {
        AddNoModulesRow();
        grid.AutoSizeColumn(0);
    } else {
        grid.ShowWindow(SW_SHOW);
        grid.SetSingleRowSelection(TRUE);
        grid.SetColumnWidth(3, kNarrowColumnWidth);
        grid.SetColumnWidth(2, kNarrowColumnWidth);
        for (int i = 0; i < nCount; ++i) {
            AppendDeviceRow();
            CString astrCells[NETWORK_COLUMNS];
            // Cells go to row i + 1 because row 0 is the header.
            FormatDeviceRow(g_listConnection.m_aDevices[i], astrCells);
            for (int nCol = 0; nCol < NETWORK_COLUMNS; ++nCol)
                WriteCell(i + 1, nCol, astrCells[nCol]);
        }
        PlaceGrid();
        // Sorted by MAC text after filling, so grid row numbers no longer follow table indexes;
        // FindDeviceOfRow matches clicks by that text.
        grid.SortTextItems(MAC_COLUMN, TRUE);
        grid.AutoSizeColumns();
    }
    grid.RedrawWindow();
}

void CFinder::SetupNetworkGrid()
{
    CGridCtrl& grid = *g_pDeviceGrid;
    // Fixed size and position at the top of the list. PlaceGrid later moves the grid to the
    // rectangle its rows need.
    grid.MoveWindow(0, DEVICE_GRID_TOP, kNetworkGridWidth, kNetworkGridHeight);
    SetGridFont();
    grid.SetFixedRowCount(1);
    for (int nCol = 0; nCol < NETWORK_COLUMNS; ++nCol)
        WriteHeader(nCol, kNetworkHeaders[nCol]);
    grid.AutoSizeColumns();
    grid.RedrawWindow();
}

void CFinder::SetupUsbGrid()
{
    CGridCtrl& grid = *g_pDeviceGrid;
    grid.DeleteAllItems();
    grid.RedrawWindow();
    grid.SetColumnCount(USB_COLUMNS);
    grid.MoveWindow(0, DEVICE_GRID_TOP, kUsbGridWidth, kUsbGridHeight);
    SetGridFont();
    grid.SetFixedRowCount(1);
    WriteHeader(0, IDS_DESCRIPTION);
    WriteHeader(PORT_COLUMN, IDS_SERIAL_PORT);
    CString strPortHeader;
    strPortHeader.LoadString(IDS_SERIAL_PORT);
    // Width kept for the port column, 7 pixels per header character. The USB worker applies it
    // after its rows are in: an 11-character header gives 77 pixels.
    g_rectDeviceGrid.right = 7 * strPortHeader.GetLength();
    grid.AutoSizeColumns();
    grid.RedrawWindow();
}

void CFinder::FitGridWidth()
{
    CGridCtrl& grid = *g_pDeviceGrid;
    int nWidth = 0;
    for (int nCol = 0; nCol < grid.GetColumnCount(); ++nCol)
        nWidth += grid.GetColumnWidth(nCol);
    // Sum of all column widths plus 4 pixels: columns of 200 and 77 give 281. The sleep below then
    // pauses the calling thread for 100 ms after the move.
    g_rectDeviceGrid.right = nWidth + 4;
    PlaceGrid();
    Sleep(kFitPause);
}

// A list longer than the page ends at the page's bottom and scrolls.
void CFinder::PlaceGrid()
{
    CGridCtrl& grid = *g_pDeviceGrid;
    RECT rectPage = {};
    ::GetClientRect(::GetParent(grid.m_hWnd), &rectPage);
    const CRect rect = PlaceDeviceGrid(g_rectDeviceGrid, rectPage.bottom, ::GetSystemMetrics(SM_CXVSCROLL));
    grid.MoveWindow(&rect);
}

// The row that stands for an empty result: row 1, with text in column 0 only. Its MAC and port
// cells stay empty, so a click on it matches no device.
void CFinder::AddNoModulesRow()
{
    g_pDeviceGrid->ShowWindow(SW_SHOW);
    g_pDeviceGrid->InsertRow();
    CString strText;
    strText.LoadString(IDS_NO_MODULES);
    WriteCell(1, 0, strText);
    g_rectDeviceGrid.bottom += DEVICE_ROW_HEIGHT;
}

void CFinder::MoveRefreshButton()
{
    CString strRefresh;
    strRefresh.LoadString(IDS_REFRESH);
    // The button's left edge is 40 pixels past the grid's right edge; its width is 10 pixels per
    // caption character and its height 80 - 50 = 30. With the grid ending at 281 and a 7-character
    // caption, the button spans 321 to 391.
    const int nLeft = g_rectDeviceGrid.right + kRefreshGap;
    RefreshButton().MoveWindow(nLeft, DEVICE_GRID_TOP, 10 * strRefresh.GetLength(), 80 - DEVICE_GRID_TOP);
    g_pListTitleGrid->RedrawWindow();
    RefreshButton().RedrawWindow();
    g_pDeviceGrid->RedrawWindow();
}
