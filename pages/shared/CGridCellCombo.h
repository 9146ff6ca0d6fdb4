#pragma once
#include "platform/grid/CGridCell.h"
#include "platform/mfc/CStringArray.h"

// Text of the entry accepted last in any combo cell's list, and whether one
// has ever been accepted; the IP page takes them over on its timer.
extern CString g_strLastComboText;
extern int g_bComboSelected;

// A text cell edited through a drop-down list of options.
class CGridCellCombo : public CGridCell
{
    DECLARE_DYNCREATE(CGridCellCombo)

public:
    CGridCellCombo();

    void SetOptions(const CStringArray& ar);
    void SetStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    DWORD GetStyle() const { return m_dwStyle; }

    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
    void EndEdit() override;
    CWnd* GetEditWnd() const override;
    CSize GetCellExtent(CDC* pDC) override;
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE) override;

    void FetchLastSelection();

    CString m_strLastSelection;
    int m_bLastSelected;
    CStringArray m_astrOptions;
    DWORD m_dwStyle;
};
