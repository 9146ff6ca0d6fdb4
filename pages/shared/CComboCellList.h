#pragma once
#include "pages/shared/CComboCellEdit.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CStringArray.h"

// The in-place editor of a combo cell: a combo box dropped over the cell. It
// reports the end of the edit to the grid and deletes itself once closed.
class CComboCellList : public CComboBox
{
public:
    CComboCellList(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                   COLORREF crFore, COLORREF crBack, CStringArray& Items, CString sInitText, UINT nFirstChar);

    void EndEdit();
    // Whether its window was made. One that was not leaves its object to the
    // caller; one that was deletes the object when it closes.
    BOOL IsOpen() const { return m_bDeletesItself; }

    CComboCellEdit m_edit;
    int m_nNumLines;
    CString m_strInitText;
    int m_nRow;
    int m_nCol;
    UINT m_nLastChar;
    BOOL m_bExitOnArrows;
    COLORREF m_crForeClr;
    COLORREF m_crBackClr;

    static constexpr int kMaxDroppedWidth = 200;

protected:
    void OnSelEndOk();
    void OnKillFocus(CWnd* pNewWnd);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    int DroppedWidth();

    BOOL m_bDeletesItself = FALSE;
};
