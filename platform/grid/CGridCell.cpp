/*
 * Text cell with in-place editing. Edit opens a CGridInPlaceEdit box over the cell and records it
 * in m_pEditWnd and m_bEditing. EndEdit asks that box to finish, and OnEndEdit clears both fields
 * when the edit is over.
 */
#include "platform/grid/CGridCell.h"
#include "platform/grid/CGridCtrl.h"
#include "platform/grid/CGridInPlaceEdit.h"

IMPLEMENT_DYNCREATE(CGridCell, CGridCellBase)

BOOL CGridCell::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar)
{
    // Only printable characters and backspace are passed on; other control keys are dropped.
    if (m_bEditing) {
        // A key typed while the edit is already open goes on into it.
        if (m_pEditWnd && (nChar >= 32 || nChar == VK_BACK))
            m_pEditWnd->SendMessage(WM_CHAR, nChar, 0);
        return TRUE;
    }
    if (!m_pGrid)
        return FALSE;
    const DWORD nFormat = GetEffectiveFormat();
    DWORD dwStyle = ES_AUTOHSCROLL | GetEditStyle();
    // Alignment follows the effective format, and centre wins when both centre and right are set.
    if (nFormat & DT_CENTER)
        dwStyle |= ES_CENTER;
    else if (nFormat & DT_RIGHT)
        dwStyle |= ES_RIGHT;
    m_bEditing = TRUE;
    auto* pEdit = new CGridInPlaceEdit(m_pGrid, rect, dwStyle, nID, nRow, nCol, m_strText, nChar);
    // A box that failed to open is deleted and the editing flag restored, so the cell can be
    // edited again.
    if (!pEdit->IsOpen()) {
        delete pEdit;
        m_bEditing = FALSE;
        return FALSE;
    }
    m_pEditWnd = pEdit;
    return TRUE;
}

void CGridCell::EndEdit()
{
    if (m_pEditWnd)
        static_cast<CGridInPlaceEdit*>(m_pEditWnd)->EndEdit();
}

void CGridCell::OnEndEdit()
{
    m_bEditing = FALSE;
    m_pEditWnd = nullptr;
}
