/*
 * Gives every grid cell its shared drawing, measuring and colour lookup. Each colour or format
 * comes from the cell's own value, then from the grid's default cell, then from a system or
 * built-in value. Draw fills the cell, draws its right and bottom grid line with one shared pen,
 * and writes the text in the grid's font. GetCellExtent measures the same text and margins, so the
 * column widths it feeds line up with what Draw writes.
 */
#include "platform/grid/CGridCellBase.h"
#include "platform/grid/CGridCtrl.h"
#include "platform/grid/CGridDefaultCell.h"
#include "platform/mfc/CGdiSelection.h"
#include "platform/mfc/CPen.h"

IMPLEMENT_DYNAMIC(CGridCellBase, CObject)

namespace {

const DWORD kDefaultFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
const COLORREF kGridLineColour = RGB(192, 192, 192);

// Every cell draws its grid lines with the one pen, made once.
HGDIOBJ GridLinePen()
{
    // A function-local static is built on the first call and kept, so every cell selects the same
    // pen handle.
    static const CPen s_pen(PS_SOLID, 1, kGridLineColour);
    return s_pen.GetSafeHandle();
}

} // namespace

// A fixed cell gets the grid's fixed default and any other cell the normal one; a cell with no
// grid has no default.
const CGridDefaultCell* CGridCellBase::GetDefaultCell() const
{
    const CGridCtrl* pGrid = GetGrid();
    return pGrid ? pGrid->GetDefaultCell(IsFixed(), FALSE) : nullptr;
}

COLORREF CGridCellBase::GetEffectiveTextClr() const
{
    if (GetTextClr() != CLR_DEFAULT)
        return GetTextClr();
    const CGridDefaultCell* pDefault = GetDefaultCell();
    // The default cell asking about itself skips straight to the system colour.
    if (pDefault && pDefault != this && pDefault->GetTextClr() != CLR_DEFAULT)
        return pDefault->GetTextClr();
    return ::GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CGridCellBase::GetEffectiveBackClr() const
{
    if (GetBackClr() != CLR_DEFAULT)
        return GetBackClr();
    const CGridDefaultCell* pDefault = GetDefaultCell();
    if (pDefault && pDefault != this && pDefault->GetBackClr() != CLR_DEFAULT)
        return pDefault->GetBackClr();
    return ::GetSysColor(IsFixed() ? COLOR_BTNFACE : COLOR_WINDOW);
}

DWORD CGridCellBase::GetEffectiveFormat() const
{
    // A format of -1 means unset.
    if (GetFormat() != static_cast<DWORD>(-1))
        return GetFormat();
    const CGridDefaultCell* pDefault = GetDefaultCell();
    if (pDefault && pDefault != this && pDefault->GetFormat() != static_cast<DWORD>(-1))
        return pDefault->GetFormat();
    return kDefaultFormat;
}

BOOL CGridCellBase::Draw(CDC* pDC, int, int, CRect rect, BOOL bEraseBkgnd)
{
    HDC hdc = pDC->GetSafeHdc();
    // Fixed cells never show the selection colours.
    const bool bSelected = IsSelected() && !IsFixed();
    const COLORREF crBack = bSelected ? ::GetSysColor(COLOR_HIGHLIGHT) : GetEffectiveBackClr();
    const COLORREF crText = bSelected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : GetEffectiveTextClr();

    // The right and bottom pixel of a cell are its grid lines.
    RECT rcInside = {rect.left, rect.top, rect.right - 1, rect.bottom - 1};
    // With bEraseBkgnd FALSE the existing background is kept under the text.
    if (bEraseBkgnd) {
        const COLORREF crOld = ::SetBkColor(hdc, crBack);
        ::ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &rcInside, nullptr, 0, nullptr);
        ::SetBkColor(hdc, crOld);
    }
    {
        // LineTo stops one pixel short, so the upright line ends at top - 1 to include the row
        // rect.top.
        CGdiSelection pen(hdc, GridLinePen());
        ::MoveToEx(hdc, rect.left, rect.bottom - 1, nullptr);
        ::LineTo(hdc, rect.right - 1, rect.bottom - 1);
        ::LineTo(hdc, rect.right - 1, rect.top - 1);
    }

    const CGridCtrl* pGrid = GetGrid();
    CGdiSelection font(hdc, pGrid ? pGrid->GetFontHandle() : nullptr);
    // Transparent mode keeps DrawTextA from filling behind the text again.
    const int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    const COLORREF crOldText = ::SetTextColor(hdc, crText);
    RECT rcText = {rcInside.left + kTextMargin, rcInside.top, rcInside.right - kTextMargin, rcInside.bottom};
    LPCSTR pszText = GetText();
    ::DrawTextA(hdc, pszText ? pszText : "", -1, &rcText, GetEffectiveFormat());
    ::SetTextColor(hdc, crOldText);
    ::SetBkMode(hdc, nOldMode);
    return TRUE;
}

CSize CGridCellBase::GetCellExtent(CDC* pDC)
{
    HDC hdc = pDC->GetSafeHdc();
    const CGridCtrl* pGrid = GetGrid();
    CGdiSelection font(hdc, pGrid ? pGrid->GetFontHandle() : nullptr);
    LPCSTR pszText = GetText();
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(hdc, pszText ? pszText : "", lstrlenA(pszText ? pszText : ""), &size);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hdc, &tm);
    // Text 40 wide gives 40 + 3 + 3 + 1 = 47, the 1 being the grid line; the height tmHeight + 5
    // matches the grid's default row height.
    return CSize(size.cx + 2 * kTextMargin + 1, tm.tmHeight + 5);
}
