/*
 * Runs the grid window: it keeps the cells, their layout, the font and the per-grid switches, and
 * dispatches its window messages. Each public operation wraps its body in a lambda given to Change
 * when it alters state or to Ask when it only reads. m_rows holds the owned cells row by row, and
 * m_layout holds the matching sizes, fixed rows and merges, so the code that changes one always
 * changes the other with it. Selection and focus are kept by the grid, not in the cells, and are
 * added to a cell's state only when GetItemState reports it.
 */
#include "platform/grid/GridCtrlInternals.h"
#include "platform/grid/CGridCell.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CGdiSelection.h"
#include <algorithm>
#include <windowsx.h>

using namespace GridCtrlInternals;

namespace {

// An item that changes only what nMask names of one cell.
GV_ITEM ItemOfCell(int nRow, int nCol, UINT nMask)
{
    // SetItem reads only the fields the mask names, so the other fields can stay as constructed.
    GV_ITEM item;
    item.mask = nMask;
    item.row = nRow;
    item.col = nCol;
    return item;
}

} // namespace

// The two default cells give the fallback colours and formats; the window background starts as the
// system window colour.
CGridCtrl::CGridCtrl()
    : m_pDefaultCell(std::make_unique<CGridDefaultCell>()),
      m_pDefaultFixedCell(std::make_unique<CGridDefaultCell>()),
      m_crGridBk(GetSysColor(COLOR_WINDOW))
{
    m_pDefaultFixedCell->SetBackClr(GetSysColor(COLOR_BTNFACE));
    // With the fixed bit set, this default cell resolves to itself as its own default, which the
    // effective-colour lookups skip.
    m_pDefaultFixedCell->SetState(GVIS_FIXED | GVIS_READONLY);
}

CGridCtrl::~CGridCtrl()
{
    // The window goes first, while the cells and font it may draw with still exist; the font is
    // freed only if the grid made it.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
    if (m_bOwnFont && m_hFont)
        ::DeleteObject(m_hFont);
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    // CS_DBLCLKS is what makes the WM_LBUTTONDBLCLK case in WindowProc ever arrive.
    LPCSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CWnd::Create(pszClass, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The parent's font is used, else the stock GUI font; ApplyFont runs after the window exists,
    // so it can measure the height.
    HFONT hFont = pParentWnd ? reinterpret_cast<HFONT>(pParentWnd->SendMessage(WM_GETFONT)) : nullptr;
    ApplyFont(hFont ? hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    return TRUE;
}

// --- structure ---------------------------------------------------------------

CGridCtrl::CellPtr CGridCtrl::MakeCell(CRuntimeClass* pClass, int nRow) const
{
    // A null class, or one that does not create a cell, gives a plain CGridCell instead, and the
    // stray object is deleted.
    CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
    CellPtr pCell(dynamic_cast<CGridCellBase*>(pObject));
    if (!pCell) {
        delete pObject;
        pCell.reset(new CGridCell);
    }
    pCell->SetGrid(const_cast<CGridCtrl*>(this));
    // Rows below the fixed count are header cells from the moment they are made.
    if (nRow < m_layout.GetFixedRowCount())
        pCell->SetState(pCell->GetState() | GVIS_FIXED);
    return pCell;
}

BOOL CGridCtrl::DeleteAllItems()
{
    return Change([this] {
        // Editing ends before the cells, one of which may own the editor, are destroyed.
        EndEditing();
        m_rows.clear();
        m_layout.Clear();
        m_selection = CCellRange();
        m_focusCell = m_selectionStart = m_pressedCell = m_rightPressedCell = CCellID();
        m_nSortColumn = -1;
        Relayout();
        return TRUE;
    });
}

int CGridCtrl::InsertRow(LPCSTR pszHeading)
{
    // The text is held as an owned copy, so the lambda never depends on the caller's pointer.
    const CString strHeading(pszHeading);
    return Ask([this, strHeading] {
        const int nRow = AppendRow();
        // The heading goes into column 0, and only when the grid has a column to hold it.
        if (!strHeading.IsEmpty() && m_layout.GetColumnCount() > 0)
            m_rows[nRow][0]->SetText(strHeading);
        return nRow;
    });
}

int CGridCtrl::AppendRow()
{
    // The new index is the old count, and the layout and m_rows grow together, so the index is
    // valid in both.
    const int nRow = m_layout.GetRowCount();
    m_layout.AppendRow(DefaultRowHeight());
    std::vector<CellPtr> row;
    for (int c = 0; c < m_layout.GetColumnCount(); ++c)
        row.push_back(MakeCell(RUNTIME_CLASS(CGridCell), nRow));
    m_rows.push_back(std::move(row));
    UpdateScrollBars();
    InvalidateFrom(nRow);
    return nRow;
}

BOOL CGridCtrl::SetColumnCount(int nCols)
{
    return Change([this, nCols] {
        if (nCols < 0)
            return FALSE;
        EndEditing();
        // With the initial font height of 13 this is 10 * 6 + 2 * 3 = 66 pixels; a font height of
        // 0 or 1 still gives 10 * 1 + 6 = 16.
        int nDefaultWidth = 10 * std::max(1, m_nFontHeight / 2) + 2 * CGridCellBase::kTextMargin;
        m_layout.SetColumnCount(nCols, nDefaultWidth);
        for (size_t r = 0; r < m_rows.size(); ++r) {
            auto& row = m_rows[r];
            // Shrinking destroys the cells past nCols; growing fills each row with new cells,
            // fixed rows marked by MakeCell.
            if (static_cast<int>(row.size()) > nCols)
                row.resize(nCols);
            while (static_cast<int>(row.size()) < nCols)
                row.push_back(MakeCell(RUNTIME_CLASS(CGridCell), static_cast<int>(r)));
        }
        // The focus survives only if it is still inside the grid; any old selection is dropped in
        // every case.
        if (!m_layout.IsValid(m_focusCell.row, m_focusCell.col))
            m_focusCell = CCellID();
        m_selection = CCellRange();
        Relayout();
        return TRUE;
    });
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows)
{
    return Change([this, nFixedRows] {
        if (nFixedRows < 0)
            return FALSE;
        // The count is set before rows are appended, so MakeCell marks the new header rows as
        // fixed.
        m_layout.SetFixedRowCount(nFixedRows);
        // The header rows exist as soon as they are asked for.
        while (m_layout.GetRowCount() < nFixedRows)
            AppendRow();
        // Existing rows are re-marked both ways, since the fixed count may have grown or shrunk.
        UpdateFixedStates();
        Relayout();
        return TRUE;
    });
}

void CGridCtrl::UpdateFixedStates()
{
    for (size_t r = 0; r < m_rows.size(); ++r)
        for (auto& pCell : m_rows[r]) {
            // Only the fixed bit is rewritten; read-only, modified and any other bits stay.
            const UINT nState = pCell->GetState() & ~GVIS_FIXED;
            pCell->SetState(static_cast<int>(r) < m_layout.GetFixedRowCount() ? nState | GVIS_FIXED : nState);
        }
}

int CGridCtrl::GetRowCount() const
{
    return Ask([this] { return m_layout.GetRowCount(); });
}

int CGridCtrl::GetColumnCount() const
{
    return Ask([this] { return m_layout.GetColumnCount(); });
}

BOOL CGridCtrl::SetRowHeight(int nRow, int nHeight)
{
    return Change([=] {
        // The layout's own result is passed back; Relayout runs either way.
        const BOOL bDone = m_layout.SetRowHeight(nRow, nHeight);
        Relayout();
        return bDone;
    });
}

int CGridCtrl::GetRowHeight(int nRow) const
{
    return Ask([=] { return m_layout.GetRowHeight(nRow); });
}

BOOL CGridCtrl::SetColumnWidth(int nCol, int nWidth)
{
    return Change([=] {
        const BOOL bDone = m_layout.SetColumnWidth(nCol, nWidth);
        Relayout();
        return bDone;
    });
}

int CGridCtrl::GetColumnWidth(int nCol) const
{
    return Ask([=] { return m_layout.GetColumnWidth(nCol); });
}

int CGridCtrl::MeasureColumn(HDC hdc, int nCol) const
{
    CDC dc;
    dc.Attach(hdc);
    // Never narrower than kMinColumnWidth, even for an empty column or one with no rows.
    int nWidth = kMinColumnWidth;
    for (int r = 0; r < m_layout.GetRowCount(); ++r) {
        // A cell merged across columns has no single column to widen.
        const CCellRange range = m_layout.GetMergedRange(r, nCol);
        if (range.minCol != range.maxCol)
            continue;
        nWidth = std::max(nWidth, static_cast<int>(m_rows[r][nCol]->GetCellExtent(&dc).cx));
    }
    // Detach gives the handle back, so the borrowed DC outlives this temporary wrapper.
    dc.Detach();
    return nWidth;
}

BOOL CGridCtrl::AutoSizeColumn(int nCol)
{
    return Change([=] {
        if (nCol < 0 || nCol >= m_layout.GetColumnCount())
            return FALSE;
        CClientDC dc(this);
        // One client DC measures every row of the column in the grid's current mapping.
        m_layout.SetColumnWidth(nCol, MeasureColumn(dc, nCol));
        Relayout();
        return TRUE;
    });
}

void CGridCtrl::AutoSizeColumns()
{
    Change([=] {
        CClientDC dc(this);
        for (int c = 0; c < m_layout.GetColumnCount(); ++c)
            m_layout.SetColumnWidth(c, MeasureColumn(dc, c));
        Relayout();
    });
}

BOOL CGridCtrl::MergeCells(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
{
    return Change([=] {
        // Merging changes no sizes, so a repaint is enough.
        const BOOL bDone = m_layout.Merge(CCellRange(nMinRow, nMinCol, nMaxRow, nMaxCol));
        Repaint();
        return bDone;
    });
}

// --- cells -------------------------------------------------------------------

CGridCellBase* CGridCtrl::GetCell(int nRow, int nCol) const
{
    return Ask([=]() -> CGridCellBase* {
        return m_layout.IsValid(nRow, nCol) ? m_rows[nRow][nCol].get() : nullptr;
    });
}

CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const
{
    // Either flag picks the fixed default; cells themselves pass only the row flag.
    return bFixedRow || bFixedCol ? m_pDefaultFixedCell.get() : m_pDefaultCell.get();
}

BOOL CGridCtrl::SetItem(const GV_ITEM* pItem)
{
    if (!pItem)
        return FALSE;
    // The item is copied, so the caller's struct need not outlive the call.
    const GV_ITEM item = *pItem;
    return Change([this, item] {
        if (!m_layout.IsValid(item.row, item.col))
            return FALSE;
        CGridCellBase* pCell = m_rows[item.row][item.col].get();
        if (item.mask & GVIF_TEXT)
            pCell->SetText(item.strText);
        if (item.mask & GVIF_FORMAT)
            pCell->SetFormat(item.nFormat);
        if (item.mask & GVIF_STATE) {
            // Selection and focus belong to the grid, the fixed bit to the row.
            const UINT nState = item.nState & ~(GVIS_FIXED | GVIS_SELECTED | GVIS_FOCUSED);
            pCell->SetState(nState | (pCell->GetState() & GVIS_FIXED));
        }
        if (item.mask & GVIF_BKCLR)
            pCell->SetBackClr(item.crBkClr);
        InvalidateCell(item.row, item.col);
        return TRUE;
    });
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCSTR pszText)
{
    GV_ITEM item = ItemOfCell(nRow, nCol, GVIF_TEXT);
    item.strText = pszText;
    return SetItem(&item);
}

CString CGridCtrl::GetItemText(int nRow, int nCol) const
{
    return Ask([=] {
        // An invalid cell reads as empty text.
        return m_layout.IsValid(nRow, nCol) ? CString(m_rows[nRow][nCol]->GetText()) : CString();
    });
}

BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat)
{
    GV_ITEM item = ItemOfCell(nRow, nCol, GVIF_FORMAT);
    item.nFormat = nFormat;
    return SetItem(&item);
}

BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF cr)
{
    GV_ITEM item = ItemOfCell(nRow, nCol, GVIF_BKCLR);
    item.crBkClr = cr;
    return SetItem(&item);
}

BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT nState)
{
    GV_ITEM item = ItemOfCell(nRow, nCol, GVIF_STATE);
    item.nState = nState;
    return SetItem(&item);
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const
{
    return Ask([=] {
        if (!m_layout.IsValid(nRow, nCol))
            return 0u;
        UINT nState = m_rows[nRow][nCol]->GetState();
        // Selected and focused are computed here from the grid, since SetItem never lets them into
        // a cell.
        if (m_selection.InRange(nRow, nCol))
            nState |= GVIS_SELECTED;
        if (m_focusCell == CCellID(nRow, nCol))
            nState |= GVIS_FOCUSED;
        return nState;
    });
}

BOOL CGridCtrl::SetCellType(int nRow, int nCol, CRuntimeClass* pRuntimeClass)
{
    return Change([=] {
        if (!m_layout.IsValid(nRow, nCol) || !pRuntimeClass)
            return FALSE;
        // The new cell is built first, so the old one is still there to copy from.
        CellPtr pNew = MakeCell(pRuntimeClass, nRow);
        const CGridCellBase* pOld = m_rows[nRow][nCol].get();
        // Editing ends before the old cell is replaced and destroyed.
        if (pOld->IsEditing())
            EndEditing();
        // The new kind of cell keeps what the old one showed.
        pNew->SetText(pOld->GetText());
        pNew->SetFormat(pOld->GetFormat());
        pNew->SetTextClr(pOld->GetTextClr());
        pNew->SetBackClr(pOld->GetBackClr());
        // The whole state is copied, including the fixed bit MakeCell has already set.
        pNew->SetState(pOld->GetState());
        m_rows[nRow][nCol] = std::move(pNew);
        InvalidateCell(nRow, nCol);
        return TRUE;
    });
}

// --- switches ----------------------------------------------------------------

void CGridCtrl::SetEditable(BOOL bEditable)
{
    Change([=] {
        // Turning editing off closes any editor that is open.
        if (!bEditable)
            EndEditing();
        m_bEditable = bEditable;
        Repaint();
    });
}

void CGridCtrl::EnableSelection(BOOL bEnable)
{
    Change([=] {
        m_bEnableSelection = bEnable;
        // Disabling selection also clears the current one.
        if (!bEnable)
            m_selection = CCellRange();
        Repaint();
    });
}

void CGridCtrl::SetFrameFocusCell(BOOL bFrame)
{
    Change([=] {
        m_bFrameFocus = bFrame;
        Repaint();
    });
}

void CGridCtrl::SetListMode(BOOL bEnableListMode)
{
    Change([=] {
        m_bListMode = bEnableListMode;
        m_selection = CCellRange();
        Repaint();
    });
}

void CGridCtrl::SetSingleRowSelection(BOOL bSingle)
{
    Change([=] { m_bSingleRowSelection = bSingle; });
}

void CGridCtrl::SetHeaderSort(BOOL bSortOnClick)
{
    Change([=] { m_bHeaderSort = bSortOnClick; });
}

void CGridCtrl::SetColumnResize(BOOL bResize)
{
    Change([=] { m_bColumnResize = bResize; });
}

void CGridCtrl::SetGridBkColor(COLORREF cr)
{
    Change([=] {
        m_crGridBk = cr;
        Repaint();
    });
}

void CGridCtrl::SetTextColor(COLORREF cr)
{
    Change([=] {
        // Both defaults change, so header and body cells follow; cells with their own colour keep
        // it.
        m_pDefaultCell->SetTextClr(cr);
        m_pDefaultFixedCell->SetTextClr(cr);
        Repaint();
    });
}

// --- geometry ----------------------------------------------------------------

BOOL CGridCtrl::IsCellFixed(int nRow, int nCol) const
{
    // Fixed depends on the row alone; every column of a header row is fixed.
    return m_layout.IsValid(nRow, nCol) && nRow < m_layout.GetFixedRowCount();
}

BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const
{
    // A cell is editable only if the grid allows editing, the cell is in range and not a header,
    // it is not covered by a merge and it is not read-only.
    return m_bEditable && m_layout.IsValid(nRow, nCol) && !IsCellFixed(nRow, nCol) &&
           !m_layout.IsMergedAway(nRow, nCol) && !m_rows[nRow][nCol]->IsReadOnly();
}

CCellID CGridCtrl::GetCellFromPt(CPoint point) const
{
    return m_layout.HitTest(POINT{point.x, point.y});
}

// --- font --------------------------------------------------------------------

int CGridCtrl::DefaultRowHeight() const
{
    // With the initial font height of 13 this gives 18, the same as GetCellExtent's height of
    // tmHeight + 5.
    return m_nFontHeight + 5;
}

void CGridCtrl::ApplyFont(HFONT hFont)
{
    LOGFONTA lf = {};
    // A null or unreadable font leaves the current one in place.
    if (!hFont || !::GetObjectA(hFont, sizeof lf, &lf))
        return;
    // The caller's font may go away; the grid draws with its own copy.
    HFONT hCopy = ::CreateFontIndirectA(&lf);
    if (!hCopy)
        return;
    // The old copy is freed only once the new one exists, so a failed CreateFontIndirectA keeps
    // the old font.
    if (m_bOwnFont && m_hFont)
        ::DeleteObject(m_hFont);
    m_hFont = hCopy;
    m_bOwnFont = true;
    // Before Create there is no DC to measure with, so m_nFontHeight keeps its last value (13 at
    // first).
    if (m_hWnd) {
        CClientDC dc(this);
        CGdiSelection font(dc, m_hFont);
        TEXTMETRICA tm = {};
        ::GetTextMetricsA(dc, &tm);
        m_nFontHeight = tm.tmHeight;
    }
}


// --- messages ----------------------------------------------------------------

LRESULT CGridCtrl::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Decoded for every message, but used only by the mouse cases.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const UINT nFlags = static_cast<UINT>(wParam);
    switch (nMsg) {
    case kRunQueued:
        RunQueued();
        return 0;
    case WM_TIMER:
        // Other timers go on to the default handling.
        if (wParam == kRefreshTimer) {
            OnRefreshTimer();
            return 0;
        }
        break;
    // The row and column come back out of the MAKELPARAM that MoveOnAfterEdit posted.
    case kContinueEdit: OnContinueEdit(static_cast<UINT>(wParam), CCellID(LOWORD(lParam), HIWORD(lParam))); return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_PRINTCLIENT: OnPrintClient(reinterpret_cast<HDC>(wParam)); return 0;
    // Returning nonzero stops a separate erase before OnPaint.
    case WM_ERASEBKGND: return 1;
    // The break lets CWnd also see WM_SIZE after the layout is redone.
    case WM_SIZE: Relayout(); break;
    case WM_SETFONT:
        ApplyFont(reinterpret_cast<HFONT>(wParam));
        // LOWORD(lParam) is the redraw flag of WM_SETFONT.
        if (LOWORD(lParam))
            Repaint();
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_hFont);
    // The dialog manager passes arrow keys and characters to the grid instead of using them to
    // move between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: OnLButtonDown(nFlags, point); return 0;
    case WM_LBUTTONUP: OnLButtonUp(nFlags, point); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(nFlags, point); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(nFlags, point); return 0;
    case WM_RBUTTONUP: OnRButtonUp(nFlags, point); return 0;
    case WM_MOUSEMOVE: OnMouseMove(nFlags, point); return 0;
    case WM_SETCURSOR:
        // Only the client area may get the grid's cursor, and only when OnSetCursor sets one.
        if (LOWORD(lParam) == HTCLIENT && OnSetCursor())
            return TRUE;
        break;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam)); return 0;
    case WM_CHAR: OnChar(static_cast<UINT>(wParam)); return 0;
    case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(wParam)); return 0;
    case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL:
        if (OnMouseWheel(static_cast<short>(HIWORD(wParam))))
            return 0;
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        LRESULT lResult = 0;
        // The colour messages of the in-place editor's parts are answered by that editor.
        if (OnEditorCtlColor(nMsg, wParam, reinterpret_cast<HWND>(lParam), &lResult))
            return lResult;
        break;
    }
    case WM_NOTIFY: {
        const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        // Only end-edit notices from the in-place control are taken; any other WM_NOTIFY goes to
        // CWnd.
        if (pHdr && pHdr->code == GVN_ENDLABELEDIT && pHdr->idFrom == kInPlaceControlId) {
            OnEndInPlaceEdit(reinterpret_cast<const GV_DISPINFO*>(lParam));
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}
