// The serial page's title and settings form.
#include <winsock2.h>
#include "pages/serial/CConfigure_Network.h"
#include "pages/shared/CGridCellCombo.h"
#include "pages/serial/SerialPageState.h"
#include "pages/shared/SettingsForm.h"
#include "platform/grid/CGridCellNumeric.h"
#include "widgets/CommMode.h"
#include "widgets/PageSurface.h"
#include "widgets/TitleGrid.h"
#include "res/resource.h"

using namespace serial_page;

namespace {

// Background colour for the heading cells that AddHeadingRow creates.
const COLORREF kHeadingBackground = RGB(249, 239, 221);
// Text is drawn on a single line, centred vertically, with & shown literally and an ellipsis when
// it is too long.
const UINT kTextFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// The mask covers only text and format, so the cell's colour, state and type stay as they were.
void SetItemWithFormat(CGridCtrl& grid, int nRow, int nCol, LPCSTR pszText, UINT nFormat)
{
    GV_ITEM item = {};
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.row = nRow;
    item.col = nCol;
    item.nFormat = nFormat;
    item.strText = pszText;
    grid.SetItem(&item);
}

} // namespace

// Only a load started by the request timer still sees the Modbus TCP request
// when it builds the title, so only its title names the device.
void CConfigure_Network::ShowTitle()
{
    // The window may not exist yet, for example when Reset runs before Create.
    if (!g_pTitleGrid || !g_pTitleGrid->IsWindow())
        return;
    CString strTitle, strPart;
    strTitle.LoadString(IDS_SERIAL_PORT);
    const CString strPort = State().GetSerialPort();
    // The USB title names the port only when one has been chosen; the Modbus TCP title names the
    // device only while a load request is pending, and any other case shows the bare title.
    if (GetCommMode() == COMM_MODE_USB && !strPort.IsEmpty()) {
        strPart.LoadString(IDS_SELECTED_SERIAL_PORT);
        strTitle += " - " + strPart + " - " + strPort;
    } else if (GetCommMode() == COMM_MODE_MODBUS_TCP && State().nTcpLoadRequest == 1) {
        strPart.LoadString(IDS_SELECTED_DEVICE_IP);
        in_addr address;
        // dwDeviceIp goes straight into s_addr, so it is stored in network byte order.
        address.s_addr = State().dwDeviceIp;
        strTitle += " - " + strPart + " - " + inet_ntoa(address);
    }
    SetItemWithFormat(*g_pTitleGrid, 0, 0, strTitle, DT_LEFT | kTextFormat);
    g_pTitleGrid->SetTextColor(RGB(255, 255, 255));
    g_pTitleGrid->SetFont(&TitleGridFont());
}

void CConfigure_Network::FillLabels()
{
    // The flag is cleared before the window check, so a save is refused after a reset even when
    // the grid is missing.
    g_bValuesLoaded = FALSE;
    if (!g_pGrid || !g_pGrid->IsWindow())
        return;
    CGridCtrl& grid = *g_pGrid;
    ResetSettingsFormGrid(grid);
    // InsertRow appends a row, so the grid's row numbers follow the layout's row numbers.
    for (int nRow = 0; nRow < SERIAL_FORM_ROWS; ++nRow) {
        const SerialFormRowLayout& row = SerialFormLayout(nRow);
        grid.InsertRow();
        if (row.kind == ROW_HEADING)
            AddHeadingRow(nRow, row.nLabelId);
        else if (row.kind == ROW_SEPARATOR)
            AddSeparatorRow(nRow);
        else
            AddLabelRow(nRow, row.nLabelId, row.kind == ROW_NUMBER);
    }
    grid.Invalidate();
}

void CConfigure_Network::AddHeadingRow(int nRow, UINT nTextId)
{
    CString strText;
    strText.LoadString(nTextId);
    SetCellText(nRow, 0, strText);
    g_pGrid->SetItemBkColour(nRow, 0, kHeadingBackground);
    // The merge makes the heading span both the label and the value column.
    g_pGrid->MergeCells(nRow, 0, nRow, 1);
    g_pGrid->SetItemState(nRow, 0, g_pGrid->GetItemState(nRow, 0) | GVIS_READONLY);
}

void CConfigure_Network::AddSeparatorRow(int nRow)
{
    g_pGrid->MergeCells(nRow, 0, nRow, 1);
    g_pGrid->SetItemState(nRow, 0, g_pGrid->GetItemState(nRow, 0) | GVIS_READONLY);
}

void CConfigure_Network::AddLabelRow(int nRow, UINT nTextId, BOOL bNumeric)
{
    CString strText;
    strText.LoadString(nTextId);
    SetCellText(nRow, 0, strText);
    g_pGrid->SetItemState(nRow, 0, g_pGrid->GetItemState(nRow, 0) | GVIS_READONLY);
    if (bNumeric)
        g_pGrid->SetCellType(nRow, 1, RUNTIME_CLASS(CGridCellNumeric));
}

void CConfigure_Network::SetCellText(int nRow, int nCol, LPCSTR pszText)
{
    SetItemWithFormat(*g_pGrid, nRow, nCol, pszText, DT_CENTER | kTextFormat);
}

// For example, two 150-pixel columns and 18 rows of 25 pixels give 300 by 450. With the 4-pixel
// border and a left edge of 10, the right edge becomes 314.
void CConfigure_Network::FitGridToCells()
{
    int nWidth = 0, nHeight = 0;
    for (int nCol = 0; nCol < g_pGrid->GetColumnCount(); ++nCol)
        nWidth += g_pGrid->GetColumnWidth(nCol);
    for (int nRow = 0; nRow < g_pGrid->GetRowCount(); ++nRow)
        nHeight += g_pGrid->GetRowHeight(nRow);
    g_rectGrid.right = g_rectGrid.left + nWidth + 4;
    g_rectGrid.bottom = g_rectGrid.top + nHeight + 4;
    g_pGrid->MoveWindow(&g_rectGrid);
}

void CConfigure_Network::ShowValues()
{
    CStringArray astrSpeeds, astrModes;
    GetSpeedOptions(astrSpeeds);
    GetModeOptions(astrModes);
    // Numbers become plain text, and the speed and mode values become combo cells filled with
    // their option lists.
    for (const SerialFormValue& value : DecodeSerialBlock(m_abyReadBlock)) {
        if (value.kind == SerialFormValue::NUMBER) {
            SetCellText(value.nRow, 1, value.strText);
            continue;
        }
        g_pGrid->SetCellType(value.nRow, 1, RUNTIME_CLASS(CGridCellCombo));
        g_pGrid->SetItemText(value.nRow, 1, value.strText);
        auto* pCell = static_cast<CGridCellCombo*>(g_pGrid->GetCell(value.nRow, 1));
        pCell->SetOptions(value.kind == SerialFormValue::SPEED_LIST ? astrSpeeds : astrModes);
        // A dropdown combo also lets the user type a value that is not in the list; the save's
        // checks judge it.
        pCell->SetStyle(CBS_DROPDOWN);
    }
    g_bValuesLoaded = TRUE;
    g_pGrid->Invalidate();
}

CString CConfigure_Network::GetValueText(int nRow) const
{
    return g_pGrid->GetItemText(nRow, 1);
}

// The method uses only file-level objects, so the operation's hiding routine can call it without a
// page object.
void CConfigure_Network::ShowPageControls(BOOL bShow)
{
    const int nShow = bShow ? SW_SHOW : SW_HIDE;
    for (CWnd* pWnd : {static_cast<CWnd*>(g_pGrid), static_cast<CWnd*>(g_pTitleGrid)})
        if (pWnd && pWnd->IsWindow())
            pWnd->ShowWindow(nShow);
    ShowPageButtons(&g_arrButtons[1], 3, bShow);
}
