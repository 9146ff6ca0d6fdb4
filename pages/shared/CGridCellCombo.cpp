/*
 * Grid cell that edits its text through a CComboCellList created over the cell, plus the two
 * globals that carry the last accepted list entry out to the page. Edit creates the list with the
 * cell's options, colours and text, and keeps it as m_pEditWnd only if its window opened. EndEdit
 * and GetEditWnd reach the list through that pointer. Draw reserves room for a drop-down button on
 * editable cells and hides the cell's own text while a list is open.
 */
#include "pages/shared/CGridCellCombo.h"
#include "pages/shared/CComboCellList.h"
#include "platform/grid/CGridCtrl.h"
#include <algorithm>

CString g_strLastComboText;
int g_bComboSelected = 0;

IMPLEMENT_DYNCREATE(CGridCellCombo, CGridCell)

CGridCellCombo::CGridCellCombo() : m_dwStyle(CBS_DROPDOWN)
{
}

void CGridCellCombo::SetOptions(const CStringArray& ar)
{
    // The options are copied, so later changes to ar do not reach the cell.
    m_astrOptions.RemoveAll();
    for (INT_PTR i = 0; i < ar.GetSize(); ++i)
        m_astrOptions.Add(ar[i]);
}

BOOL CGridCellCombo::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar)
{
    m_bEditing = TRUE;
    // The list shows the colours the cell is drawn with, its own or the grid's default.
    auto* pList = new CComboCellList(GetGrid(), rect, m_dwStyle, nID, nRow, nCol, GetEffectiveTextClr(),
                                     GetEffectiveBackClr(), m_astrOptions, GetText(), nChar);
    // A list whose Create failed does not delete itself, so the cell deletes it and clears the
    // editing flag it set.
    if (!pList->IsOpen()) {
        delete pList;
        m_bEditing = FALSE;
        return FALSE;
    }
    m_pEditWnd = pList;
    return TRUE;
}

void CGridCellCombo::EndEdit()
{
    if (m_pEditWnd)
        static_cast<CComboCellList*>(m_pEditWnd)->EndEdit();
}

CWnd* CGridCellCombo::GetEditWnd() const
{
    // The drop-down-list style has no edit field, so no edit window is given for it.
    if (m_pEditWnd && (m_dwStyle & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST)
        return &static_cast<CComboCellList*>(m_pEditWnd)->m_edit;
    return nullptr;
}

CSize CGridCellCombo::GetCellExtent(CDC* pDC)
{
    CSize size = CGridCell::GetCellExtent(pDC);
    // Widened by one scroll-bar width for the button, and at least as tall as the button.
    size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
    size.cy = std::max<LONG>(size.cy, ::GetSystemMetrics(SM_CYHSCROLL));
    return size;
}

BOOL CGridCellCombo::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd)
{
    CGridCtrl* pGrid = GetGrid();
    const int nButtonWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    const int nButtonHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    // The button is drawn only for an editable, non-editing cell that is wider and taller than the
    // button height.
    if (pGrid && pGrid->IsCellEditable(nRow, nCol) && !IsEditing() && nButtonHeight < rect.Width() &&
        nButtonHeight < rect.Height()) {
        CRect rcButton(rect.right - nButtonWidth, rect.top, rect.right, rect.top + nButtonHeight);
        ::DrawFrameControl(pDC->GetSafeHdc(), &rcButton, DFC_SCROLL, DFCS_SCROLLDOWN);
        // The text is then drawn only left of the button.
        rect.right = rcButton.left;
    }
    if (!IsEditing())
        return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
    // While the list is open only the list shows the text.
    const CString strText = m_strText;
    // The text is emptied for the base draw and restored after it, so the cell keeps its value.
    m_strText.Empty();
    const BOOL bResult = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
    m_strText = strText;
    return bResult;
}

void CGridCellCombo::FetchLastSelection()
{
    // A single blank marks that the last entry has already been taken, so each accepted entry is
    // copied once and the global is reset to that blank.
    if (g_strLastComboText != " ") {
        m_strLastSelection = g_strLastComboText;
        g_strLastComboText = " ";
        m_bLastSelected = g_bComboSelected;
    } else {
        m_bLastSelected = 0;
    }
}
