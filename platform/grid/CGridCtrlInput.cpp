/*
 * Turns mouse and keyboard messages into column resizing, header sorting, selection changes,
 * in-place edits and click notifications to the parent. A press on a header border captures the
 * mouse; mouse moves then set that column's width, and the release ends the drag. Clicks are
 * reported on release, for the cell noted at the press. Navigation keys move focus and selection,
 * then scroll the focused cell into view.
 */
#include "platform/grid/GridCtrlInternals.h"
#include <algorithm>

using namespace GridCtrlInternals;

namespace {

// Half-width of the grab zone around a column's right edge: x-3 to x+3 inclusive, 7 pixels in all.
const int kResizeGrip = 3;

bool IsCtrlDown()
{
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

} // namespace

void CGridCtrl::SendClickToParent(UINT nCode, CCellID cell)
{
    HWND hParent = ::GetParent(m_hWnd);
    if (!hParent)
        return;
    NM_GRIDVIEW nm = {};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    nm.hdr.code = nCode;
    nm.iRow = cell.row;
    nm.iColumn = cell.col;
    ::SendMessageA(hParent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

int CGridCtrl::ResizeBorderAt(CPoint point) const
{
    // Borders are grabbed only within the fixed header band at the top; a press lower down never
    // starts a resize.
    if (!m_bColumnResize || point.y < 0 || point.y >= m_layout.GetFixedHeight())
        return -1;
    // With widths 50 and 60 and no scroll, the edges lie at 50 and 110, so x = 48 returns column
    // 0, the column whose right edge was hit.
    int x = -m_layout.GetScrollX();
    for (int c = 0; c < m_layout.GetColumnCount(); ++c) {
        x += m_layout.GetColumnWidth(c);
        if (point.x >= x - kResizeGrip && point.x <= x + kResizeGrip)
            return c;
    }
    return -1;
}

void CGridCtrl::OnLButtonDown(UINT, CPoint point)
{
    ::SetFocus(m_hWnd);
    // A border hit wins over the header cell beneath it, so a resize never also sorts.
    const int nBorder = ResizeBorderAt(point);
    if (nBorder >= 0) {
        m_nResizingColumn = nBorder;
        m_nResizeStartX = point.x;
        m_nResizeStartWidth = m_layout.GetColumnWidth(nBorder);
        ::SetCapture(m_hWnd);
        return;
    }
    const CCellID cell = GetCellFromPt(point);
    // Stored before the validity check, so a press outside the cells clears a click left over from
    // an earlier press.
    m_pressedCell = cell;
    if (!cell.IsValid())
        return;
    if (IsCellFixed(cell.row, cell.col)) {
        if (m_bHeaderSort)
            SortByHeader(cell.col);
        return;
    }
    // A second click on the focused editable cell opens the editor; the first click only focuses
    // and selects it.
    if (cell == m_focusCell && IsCellEditable(cell.row, cell.col)) {
        EditCell(cell.row, cell.col, point, VK_LBUTTON);
        return;
    }
    ChangeSelectionTo(cell, IsShiftDown());
}

void CGridCtrl::OnLButtonUp(UINT, CPoint)
{
    if (m_nResizingColumn >= 0) {
        m_nResizingColumn = -1;
        ::ReleaseCapture();
        UpdateScrollBars();
        return;
    }
    // Cleared before notifying, so one press gives at most one NM_CLICK; a resize drag returns
    // above and reports no click.
    const CCellID cell = m_pressedCell;
    m_pressedCell = CCellID();
    if (cell.IsValid())
        SendClickToParent(NM_CLICK, cell);
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    const CCellID cell = GetCellFromPt(point);
    if (cell.IsValid() && IsCellEditable(cell.row, cell.col))
        EditCell(cell.row, cell.col, point, VK_LBUTTON);
}

void CGridCtrl::OnRButtonDown(UINT, CPoint point)
{
    ::SetFocus(m_hWnd);
    m_rightPressedCell = GetCellFromPt(point);
}

void CGridCtrl::OnRButtonUp(UINT, CPoint)
{
    const CCellID cell = m_rightPressedCell;
    m_rightPressedCell = CCellID();
    if (cell.IsValid())
        SendClickToParent(NM_RCLICK, cell);
}

void CGridCtrl::OnMouseMove(UINT, CPoint point)
{
    if (m_nResizingColumn < 0)
        return;
    // The width follows the pointer's travel since the press: start width 80 at x 200 with the
    // pointer now at 170 gives 50, and it never goes below kMinColumnWidth.
    const int nWidth = std::max(kMinColumnWidth, m_nResizeStartWidth + static_cast<int>(point.x) - m_nResizeStartX);
    m_layout.SetColumnWidth(m_nResizingColumn, nWidth);
    Repaint();
}

BOOL CGridCtrl::OnSetCursor()
{
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    // FALSE leaves the cursor to the default handling; the sizing cursor stays for the whole drag,
    // even when the pointer leaves the border.
    if (ResizeBorderAt(CPoint(pt.x, pt.y)) < 0 && m_nResizingColumn < 0)
        return FALSE;
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
    return TRUE;
}

void CGridCtrl::OnKeyDown(UINT nChar)
{
    const int nPage = std::max(1, m_layout.GetRowCount());
    const int nLastCol = m_layout.GetColumnCount() - 1;
    switch (nChar) {
    case VK_UP: MoveFocus(-1, 0); break;
    case VK_DOWN: MoveFocus(1, 0); break;
    case VK_LEFT: MoveFocus(0, -1); break;
    case VK_RIGHT: MoveFocus(0, 1); break;
    case VK_PRIOR: MoveFocus(-nPage, 0); break;
    case VK_NEXT: MoveFocus(nPage, 0); break;
    // With Ctrl the first or last row of the grid, else the row's first or last cell.
    case VK_HOME:
        if (IsCtrlDown())
            ChangeSelectionTo(m_layout.GetOwner(m_layout.GetFixedRowCount(), 0), false);
        else if (m_focusCell.IsValid())
            ChangeSelectionTo(CCellID(m_focusCell.row, 0), false);
        break;
    case VK_END:
        if (IsCtrlDown())
            ChangeSelectionTo(m_layout.GetOwner(m_layout.GetRowCount() - 1, nLastCol), false);
        else if (m_focusCell.IsValid())
            ChangeSelectionTo(m_layout.GetOwner(m_focusCell.row, nLastCol), false);
        break;
    case VK_TAB: MoveFocus(0, IsShiftDown() ? -1 : 1); break;
    case VK_F2:
    case VK_RETURN:
        if (m_focusCell.IsValid())
            EditCell(m_focusCell.row, m_focusCell.col, CPoint(-1, -1), VK_RETURN);
        return;
    default:
        return;
    }
    EnsureVisible(m_focusCell);
}

void CGridCtrl::OnChar(UINT nChar)
{
    // Enter and Tab are handled as keys; any other typed character starts an edit.
    if (nChar == VK_RETURN || nChar == VK_TAB || nChar == VK_ESCAPE || IsCtrlDown())
        return;
    // Control characters other than Backspace start no edit; Backspace and printable characters
    // reach the editor as its first key.
    if ((nChar >= 32 || nChar == VK_BACK) && m_focusCell.IsValid())
        EditCell(m_focusCell.row, m_focusCell.col, CPoint(-1, -1), nChar);
}
