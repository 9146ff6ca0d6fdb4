#pragma once
#include "platform/grid/CGridCellBase.h"

// The text cell: everything a cell stores, edited in place by an edit box.
class CGridCell : public CGridCellBase
{
    DECLARE_DYNCREATE(CGridCell)

public:
    CGridCell() = default;

    void SetText(LPCSTR pszText) override { m_strText = pszText; }
    LPCSTR GetText() const override { return m_strText; }
    void SetFormat(DWORD nFormat) override { m_nFormat = nFormat; }
    DWORD GetFormat() const override { return m_nFormat; }
    void SetTextClr(COLORREF cr) override { m_crFgClr = cr; }
    COLORREF GetTextClr() const override { return m_crFgClr; }
    void SetBackClr(COLORREF cr) override { m_crBkClr = cr; }
    COLORREF GetBackClr() const override { return m_crBkClr; }
    void SetState(UINT nState) override { m_nState = nState; }
    UINT GetState() const override { return m_nState; }
    void SetGrid(CGridCtrl* pGrid) override { m_pGrid = pGrid; }
    CGridCtrl* GetGrid() const override { return m_pGrid; }
    CWnd* GetEditWnd() const override { return m_pEditWnd; }
    BOOL IsEditing() const override { return m_bEditing; }

    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
    void EndEdit() override;
    void OnEndEdit() override;

protected:
    // Extra edit styles of a kind of cell (digits only for numbers).
    virtual DWORD GetEditStyle() const { return 0; }

    CString m_strText;
    DWORD m_nFormat = static_cast<DWORD>(-1);   // none of its own: the default cell's
    COLORREF m_crFgClr = CLR_DEFAULT;
    COLORREF m_crBkClr = CLR_DEFAULT;
    UINT m_nState = 0;
    CGridCtrl* m_pGrid = nullptr;
    BOOL m_bEditing = FALSE;
    CWnd* m_pEditWnd = nullptr;
};
