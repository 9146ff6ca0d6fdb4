// The data grid: one row per value of every present channel, under a header row.
#include "pages/data/CData_Presentation.h"
#include "pages/data/DataPageState.h"
#include "res/resource.h"
#include "widgets/PageSurface.h"

using namespace data_page;

namespace {

const COLORREF kHeadingBackground = RGB(249, 239, 221);
// Channel label, then the value number, name, value and unit columns headed below.
constexpr int kColumns = 5;
constexpr int kChannelColumnWidth = 65;

CString LoadText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

} // namespace

// Runs on the grid's own thread as one call: a worker building thousands of
// rows would otherwise wait for the grid's thread once for each row.
void CData_Presentation::FillDataGrid()
{
    ShowDataProgress(FALSE);
    g_pDataGrid->OnWindowThread(FillDataGridRows);
    // Left hidden here; the read worker shows the grid after FillDataGrid returns.
    g_pDataGrid->ShowWindow(SW_HIDE);
}

void CData_Presentation::FillDataGridRows()
{
    CGridCtrl& grid = *g_pDataGrid;
    grid.DeleteAllItems();
    grid.SetGridBkColor(kPageBackground);
    grid.SetEditable(FALSE);
    grid.EnableDragAndDrop(FALSE);
    grid.SetColumnCount(kColumns);
    // Row 0 is the heading row.
    grid.InsertRow();
    const CString strChannel = LoadText(IDS_CHANNEL);
    for (int c = 0; c < kChannelCount; ++c) {
        if (g_channelTables.m_abPresent[c] != 1)
            continue;
        // One row per value, labelled with the channel's 1-based number, and g_nDataRows must
        // start at 1. Two present channels with 3 and 2 values fill rows 1 to 5 and leave
        // g_nDataRows at 6.
        for (int k = 0; k < g_channelTables.m_anValueCount[c]; ++k) {
            grid.InsertRow();
            grid.SetItemBkColour(g_nDataRows, 0, kHeadingBackground);
            CString strLabel;
            strLabel.Format("%s %i", static_cast<LPCSTR>(strChannel), c + 1);
            grid.SetItemText(g_nDataRows, 0, strLabel);
            ++g_nDataRows;
        }
    }
    for (int nCol = 0; nCol < kColumns; ++nCol) {
        grid.SetItemBkColour(0, nCol, kHeadingBackground);
        grid.SetItemFormat(0, nCol, DT_CENTER);
    }
    grid.SetItemText(0, 1, LoadText(IDS_VALUE_NUMBER));
    grid.SetItemText(0, 2, LoadText(IDS_VALUE_NAME));
    grid.SetItemText(0, 3, LoadText(IDS_VALUE));
    grid.SetItemText(0, 4, LoadText(IDS_UNIT));
    grid.AutoSizeColumns();
    // Column 0 gets a fixed width after the automatic sizing.
    grid.SetColumnWidth(0, kChannelColumnWidth);
    ResizeDataGrid();
}

void CData_Presentation::ResizeDataGrid()
{
    CGridCtrl& grid = *g_pDataGrid;
    grid.OnWindowThread([&grid] {
        int nWidth = 0;
        const int nColumns = grid.GetColumnCount();
        for (int nCol = 0; nCol < nColumns; ++nCol)
            nWidth += grid.GetColumnWidth(nCol);
        // The width is the sum of the columns plus 5; with g_nDataRows at 6, the bottom edge is 20
        // times 6 plus 44, which is 164.
        grid.MoveWindow(CRect(0, 50, nWidth + 5, 20 * g_nDataRows + 44), TRUE);
    });
}
