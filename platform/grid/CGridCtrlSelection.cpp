/*
 * Sorts rows by a column's text and tracks the focus cell and the selected range. Sorting builds a
 * permutation of row indexes and moves the cell rows and the layout's row heights by it. It then
 * clears selection and focus, because their indexes no longer name the same rows. The selection
 * grows from the anchor m_selectionStart to the focus cell; in list mode it spans whole rows.
 */
#include "platform/grid/GridCtrlInternals.h"
#include <algorithm>
#include <cstring>
#include <numeric>

using namespace GridCtrlInternals;

namespace {

// Plain text order, byte by byte: "COM 10" sorts before "COM 2".
int CompareText(LPCSTR pszLeft, LPCSTR pszRight)
{
    return std::strcmp(pszLeft ? pszLeft : "", pszRight ? pszRight : "");
}

} // namespace

BOOL CGridCtrl::SortTextItems(int nCol, BOOL bAscending)
{
    return Change([=] {
        if (nCol < 0 || nCol >= m_layout.GetColumnCount())
            return FALSE;
        EndEditing();
        const int nFirst = m_layout.GetFixedRowCount();
        std::vector<int> anOrder(m_rows.size());
        std::iota(anOrder.begin(), anOrder.end(), 0);
        // Fixed rows stay in place, and stable_sort keeps rows with equal text in their current
        // order. With anOrder [0, 3, 1, 2], new row 1 is old row 3.
        std::stable_sort(anOrder.begin() + nFirst, anOrder.end(), [&](int a, int b) {
            const int nCompare = CompareText(m_rows[a][nCol]->GetText(), m_rows[b][nCol]->GetText());
            return bAscending ? nCompare < 0 : nCompare > 0;
        });
        std::vector<std::vector<CellPtr>> rows(m_rows.size());
        for (size_t i = 0; i < anOrder.size(); ++i)
            rows[i] = std::move(m_rows[anOrder[i]]);
        m_rows.swap(rows);
        m_layout.ReorderRows(anOrder);
        m_nSortColumn = nCol;
        m_bSortAscending = bAscending;
        m_selection = CCellRange();
        m_focusCell = CCellID();
        Repaint();
        return TRUE;
    });
}

void CGridCtrl::SortByHeader(int nCol)
{
    const BOOL bAscending = nCol == m_nSortColumn ? !m_bSortAscending : TRUE;
    SortTextItems(nCol, bAscending);
}

void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
{
    Change([=] {
        const CCellRange range(nMinRow, nMinCol, nMaxRow, nMaxCol);
        // A range that fails IsValid, or whose far corner lies outside the grid, clears the
        // selection.
        m_selection = range.IsValid() && m_layout.IsValid(nMaxRow, nMaxCol) ? range : CCellRange();
        Repaint();
    });
}

void CGridCtrl::ChangeSelectionTo(CCellID cell, bool bExtend)
{
    if (!m_layout.IsValid(cell.row, cell.col))
        return;
    m_focusCell = cell;
    if (!m_bEnableSelection) {
        Repaint();
        return;
    }
    // The anchor restarts unless the move extends from an existing anchor; single-row list mode
    // always restarts it.
    if (!bExtend || !m_selectionStart.IsValid() || (m_bListMode && m_bSingleRowSelection))
        m_selectionStart = cell;
    const int nMinRow = std::min(m_selectionStart.row, cell.row);
    const int nMaxRow = std::max(m_selectionStart.row, cell.row);
    if (m_bListMode) {
        m_selection = CCellRange(nMinRow, 0, nMaxRow, m_layout.GetColumnCount() - 1);
    } else {
        // The far corner grows to cover the clicked cell's merged range: anchor (2, 1) and cell
        // (4, 3) merged down to (5, 3) give rows 2 to 5 and columns 1 to 3.
        const CCellRange range = m_layout.GetMergedRange(cell.row, cell.col);
        m_selection = CCellRange(nMinRow, std::min(m_selectionStart.col, cell.col), std::max(nMaxRow, range.maxRow),
                                 std::max({m_selectionStart.col, cell.col, range.maxCol}));
    }
    Repaint();
}

CCellID CGridCtrl::NextCell(CCellID cell, int nRowStep, int nColStep) const
{
    const int nFirstRow = m_layout.GetFixedRowCount();
    CCellID next = cell;
    for (;;) {
        CCellID candidate(next.row + nRowStep, next.col + nColStep);
        if (nColStep != 0 && nRowStep == 0 && !m_layout.IsValid(candidate.row, candidate.col)) {
            // Tab runs on into the next row.
            candidate = nColStep > 0 ? CCellID(next.row + 1, 0) : CCellID(next.row - 1, m_layout.GetColumnCount() - 1);
        }
        // Stepping into the fixed rows or off the grid leaves focus where it was, and merged-away
        // cells are stepped over. With 3 columns, Tab from (2, 2) goes to (3, 0).
        if (candidate.row < nFirstRow || !m_layout.IsValid(candidate.row, candidate.col))
            return cell;
        next = candidate;
        if (!m_layout.IsMergedAway(next.row, next.col))
            return next;
    }
}

void CGridCtrl::MoveFocus(int nRowStep, int nColStep)
{
    if (!m_focusCell.IsValid()) {
        if (m_layout.IsValid(m_layout.GetFixedRowCount(), 0))
            ChangeSelectionTo(CCellID(m_layout.GetFixedRowCount(), 0), false);
        return;
    }
    // Shift extends only vertical moves, so Shift+Tab moves back without extending the selection.
    ChangeSelectionTo(NextCell(m_focusCell, nRowStep, nColStep), IsShiftDown() && nColStep == 0);
}
