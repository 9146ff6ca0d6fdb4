#pragma once
#include "platform/grid/GridDefs.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"
#include <windows.h>

class CGridCtrl;
class CGridDefaultCell;

// What the grid knows of a cell: its data, how it draws and measures itself,
// and how it is edited in place.
class CGridCellBase : public CObject
{
    DECLARE_DYNAMIC(CGridCellBase)

public:
    CGridCellBase() = default;
    ~CGridCellBase() override = default;
    CGridCellBase(const CGridCellBase&) = delete;
    CGridCellBase& operator=(const CGridCellBase&) = delete;

    virtual void SetText(LPCSTR pszText) = 0;
    virtual LPCSTR GetText() const = 0;
    virtual void SetFormat(DWORD nFormat) = 0;
    virtual DWORD GetFormat() const = 0;
    virtual void SetTextClr(COLORREF cr) = 0;
    virtual COLORREF GetTextClr() const = 0;
    virtual void SetBackClr(COLORREF cr) = 0;
    virtual COLORREF GetBackClr() const = 0;
    virtual void SetState(UINT nState) = 0;
    virtual UINT GetState() const = 0;
    virtual void SetGrid(CGridCtrl* pGrid) = 0;
    virtual CGridCtrl* GetGrid() const = 0;
    virtual CWnd* GetEditWnd() const = 0;
    virtual BOOL IsEditing() const = 0;

    virtual BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) = 0;
    virtual void EndEdit() = 0;
    // Called by the grid once it has stored the edited text.
    virtual void OnEndEdit() = 0;

    virtual BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE);
    virtual CSize GetCellExtent(CDC* pDC);

    BOOL IsFixed() const { return (GetState() & GVIS_FIXED) != 0; }
    BOOL IsReadOnly() const { return (GetState() & GVIS_READONLY) != 0; }
    BOOL IsSelected() const { return (GetState() & GVIS_SELECTED) != 0; }

    // The colours and format this cell draws with: its own, else its default cell's.
    COLORREF GetEffectiveTextClr() const;
    COLORREF GetEffectiveBackClr() const;
    DWORD GetEffectiveFormat() const;

    static const int kTextMargin = 3;

protected:
    const CGridDefaultCell* GetDefaultCell() const;
};
