#include "platform/grid/GridCtrlInternals.h"

using namespace GridCtrlInternals;

BOOL CGridCtrl::EditCell(int nRow, int nCol, CPoint point, UINT nChar)
{
    return Ask([=] {
        if (!IsCellEditable(nRow, nCol))
            return FALSE;
        m_focusCell = CCellID(nRow, nCol);
        RECT rc = m_layout.GetCellRect(nRow, nCol);
        // The in-place window stays inside the cell's grid lines.
        rc.right -= 1;
        rc.bottom -= 1;
        Repaint();
        return m_rows[nRow][nCol]->Edit(nRow, nCol, CRect(rc), point, kInPlaceControlId, nChar);
    });
}

void CGridCtrl::EndEditing()
{
    for (auto& row : m_rows)
        for (auto& pCell : row)
            if (pCell->IsEditing())
                pCell->EndEdit();
}

void CGridCtrl::OnEndInPlaceEdit(const GV_DISPINFO* pInfo)
{
    const int nRow = pInfo->item.row;
    const int nCol = pInfo->item.col;
    if (!m_layout.IsValid(nRow, nCol))
        return;
    CGridCellBase* pCell = m_rows[nRow][nCol].get();
    // A second report of the same edit (focus lost after a key ended it) changes nothing.
    if (!pCell->IsEditing())
        return;
    if ((pInfo->item.mask & GVIF_TEXT) && pInfo->item.strText != pCell->GetText()) {
        pCell->SetText(pInfo->item.strText);
        pCell->SetState(pCell->GetState() | GVIS_MODIFIED);
    }
    pCell->OnEndEdit();
    InvalidateCell(nRow, nCol);
    MoveOnAfterEdit(CCellID(nRow, nCol), (pInfo->item.mask & GVIF_PARAM) ? static_cast<UINT>(pInfo->item.lParam) : 0);
}

void CGridCtrl::MoveOnAfterEdit(CCellID cell, UINT nKey)
{
    switch (nKey) {
    case VK_TAB:
        MoveFocus(0, IsShiftDown() ? -1 : 1);
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_PRIOR:
    case VK_NEXT: {
        // A Ctrl+arrow carries the edit on into the neighbouring cell.
        const int nRowStep = nKey == VK_UP || nKey == VK_PRIOR ? -1 : nKey == VK_DOWN || nKey == VK_NEXT ? 1 : 0;
        const int nColStep = nKey == VK_LEFT ? -1 : nKey == VK_RIGHT ? 1 : 0;
        const CCellID next = NextCell(cell, nRowStep, nColStep);
        if (next != cell && IsCellEditable(next.row, next.col)) {
            ChangeSelectionTo(next, false);
            // Opened once the focus change that ended this edit is over.
            PostMessage(kContinueEdit, nKey, MAKELPARAM(next.row, next.col));
        }
        break;
    }
    default:
        break;
    }
}

void CGridCtrl::OnContinueEdit(UINT nKey, CCellID cell)
{
    // The focus may have moved on before the posted message arrived.
    if (cell == m_focusCell)
        EditCell(m_focusCell.row, m_focusCell.col, CPoint(-1, -1), nKey);
}

BOOL CGridCtrl::OnEditorCtlColor(UINT nMsg, WPARAM wParam, HWND hChild, LRESULT* pResult)
{
    // The edit field and dropped list of an in-place combo box ask here;
    // the combo box itself answers for its parts.
    CWnd* pEditor = CWnd::FromHandlePermanent(::GetParent(hChild));
    return pEditor && pEditor != this && ::GetParent(pEditor->GetSafeHwnd()) == m_hWnd &&
           pEditor->OnChildNotify(nMsg, wParam, reinterpret_cast<LPARAM>(pEditor->GetSafeHwnd()), pResult);
}
