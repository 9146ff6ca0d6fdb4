#include "pages/archive/CGridCellPassword.h"

IMPLEMENT_DYNCREATE(CGridCellPassword, CGridCell)

// Cells are drawn on the grid's own thread, where their text is also read and
// written, so the text can stand aside while the mask is drawn.
BOOL CGridCellPassword::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd)
{
    const CString strText = m_strText;
    m_strText = CString('*', strText.GetLength());
    const BOOL bDrawn = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
    m_strText = strText;
    return bDrawn;
}
