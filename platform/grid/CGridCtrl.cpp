#include "platform/grid/CGridCtrl.h"
#include "platform/grid/CGridCell.h"
#include <algorithm>
#include <cstring>
#include <numeric>
#include <type_traits>
#include <windowsx.h>

IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

namespace {

// Starts the edit of the next cell after a Ctrl+arrow; the grid's class owns the WM_USER range.
const UINT kContinueEdit = WM_USER + 0x701;
const UINT kRunQueued = WM_USER + 0x702;
const UINT_PTR kRefreshTimer = 0x4701;
const UINT kRefreshMilliseconds = 15;
const int kResizeGrip = 3;
const int kMinColumnWidth = 2 * CGridCellBase::kTextMargin + 1;

bool IsCtrlDown()
{
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

bool IsShiftDown()
{
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// An item that changes only what nMask names of one cell.
GV_ITEM ItemOfCell(int nRow, int nCol, UINT nMask)
{
    GV_ITEM item;
    item.mask = nMask;
    item.row = nRow;
    item.col = nCol;
    return item;
}

} // namespace

CGridCtrl::CGridCtrl()
    : m_pDefaultCell(std::make_unique<CGridDefaultCell>()),
      m_pDefaultFixedCell(std::make_unique<CGridDefaultCell>()),
      m_pDefaultCellClass(RUNTIME_CLASS(CGridCell)),
      m_crGridBk(GetSysColor(COLOR_WINDOW))
{
    m_pDefaultFixedCell->SetBackClr(GetSysColor(COLOR_BTNFACE));
    m_pDefaultFixedCell->SetState(GVIS_FIXED | GVIS_READONLY);
}

CGridCtrl::~CGridCtrl()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
    if (m_bOwnFont && m_hFont)
        ::DeleteObject(m_hFont);
}

template <class F>
auto CGridCtrl::Change(F f) -> decltype(f())
{
    using Result = decltype(f());
    HWND hWnd = m_hWnd;
    if (hWnd && ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId()) {
        Queue([f]() mutable { f(); });
        if constexpr (!std::is_void_v<Result>)
            return Result(TRUE);
        else
            return;
    }
    RunQueued();
    DepthGuard guard(m_nDepth);
    return f();
}

template <class F>
auto CGridCtrl::Ask(F f) const -> decltype(f())
{
    return OnWindowThread([&] {
        const_cast<CGridCtrl*>(this)->RunQueued();
        DepthGuard guard(m_nDepth);
        return f();
    });
}

void CGridCtrl::Queue(std::function<void()> job)
{
    bool bFirst = false;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        bFirst = m_queued.empty();
        m_queued.push_back(std::move(job));
    }
    if (bFirst)
        ::PostMessageA(m_hWnd, kRunQueued, 0, 0);
}

void CGridCtrl::RunQueued()
{
    // Only between operations: never inside one, nor inside a paint.
    if (m_nDepth > 0)
        return;
    DepthGuard guard(m_nDepth);
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            if (m_queued.empty())
                break;
            job = std::move(m_queued.front());
            m_queued.pop_front();
        }
        job();
    }
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    LPCSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CWnd::Create(pszClass, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    HFONT hFont = pParentWnd ? reinterpret_cast<HFONT>(pParentWnd->SendMessage(WM_GETFONT)) : nullptr;
    ApplyFont(hFont ? hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    return TRUE;
}

// --- structure ---------------------------------------------------------------

CGridCtrl::CellPtr CGridCtrl::MakeCell(CRuntimeClass* pClass, int nRow) const
{
    CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
    CellPtr pCell(dynamic_cast<CGridCellBase*>(pObject));
    if (!pCell) {
        delete pObject;
        pCell.reset(new CGridCell);
    }
    pCell->SetGrid(const_cast<CGridCtrl*>(this));
    if (nRow < m_layout.GetFixedRowCount())
        pCell->SetState(pCell->GetState() | GVIS_FIXED);
    return pCell;
}

BOOL CGridCtrl::DeleteAllItems()
{
    return Change([this] {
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
    const CString strHeading(pszHeading);
    return Ask([this, strHeading] {
        const int nRow = AppendRow();
        if (!strHeading.IsEmpty() && m_layout.GetColumnCount() > 0)
            m_rows[nRow][0]->SetText(strHeading);
        return nRow;
    });
}

int CGridCtrl::AppendRow()
{
    const int nRow = m_layout.GetRowCount();
    m_layout.AppendRow(DefaultRowHeight());
    std::vector<CellPtr> row;
    for (int c = 0; c < m_layout.GetColumnCount(); ++c)
        row.push_back(MakeCell(m_pDefaultCellClass, nRow));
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
        int nDefaultWidth = 10 * std::max(1, m_nFontHeight / 2) + 2 * CGridCellBase::kTextMargin;
        m_layout.SetColumnCount(nCols, nDefaultWidth);
        for (size_t r = 0; r < m_rows.size(); ++r) {
            auto& row = m_rows[r];
            if (static_cast<int>(row.size()) > nCols)
                row.resize(nCols);
            while (static_cast<int>(row.size()) < nCols)
                row.push_back(MakeCell(m_pDefaultCellClass, static_cast<int>(r)));
        }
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
        m_layout.SetFixedRowCount(nFixedRows);
        // The header rows exist as soon as they are asked for.
        while (m_layout.GetRowCount() < nFixedRows)
            AppendRow();
        UpdateFixedStates();
        Relayout();
        return TRUE;
    });
}

void CGridCtrl::UpdateFixedStates()
{
    for (size_t r = 0; r < m_rows.size(); ++r)
        for (auto& pCell : m_rows[r]) {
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

int CGridCtrl::GetFixedRowCount() const
{
    return Ask([this] { return m_layout.GetFixedRowCount(); });
}

BOOL CGridCtrl::SetRowHeight(int nRow, int nHeight)
{
    return Change([=] {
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
    int nWidth = kMinColumnWidth;
    for (int r = 0; r < m_layout.GetRowCount(); ++r) {
        // A cell merged across columns has no single column to widen.
        const CCellRange range = m_layout.GetMergedRange(r, nCol);
        if (range.minCol != range.maxCol)
            continue;
        nWidth = std::max(nWidth, static_cast<int>(m_rows[r][nCol]->GetCellExtent(&dc).cx));
    }
    dc.Detach();
    return nWidth;
}

BOOL CGridCtrl::AutoSizeColumn(int nCol)
{
    return Change([=] {
        if (nCol < 0 || nCol >= m_layout.GetColumnCount())
            return FALSE;
        HDC hdc = ::GetDC(m_hWnd);
        m_layout.SetColumnWidth(nCol, MeasureColumn(hdc, nCol));
        ::ReleaseDC(m_hWnd, hdc);
        Relayout();
        return TRUE;
    });
}

void CGridCtrl::AutoSizeColumns()
{
    Change([=] {
        HDC hdc = ::GetDC(m_hWnd);
        for (int c = 0; c < m_layout.GetColumnCount(); ++c)
            m_layout.SetColumnWidth(c, MeasureColumn(hdc, c));
        ::ReleaseDC(m_hWnd, hdc);
        Relayout();
    });
}

BOOL CGridCtrl::MergeCells(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
{
    return Change([=] {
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
    return bFixedRow || bFixedCol ? m_pDefaultFixedCell.get() : m_pDefaultCell.get();
}

BOOL CGridCtrl::SetItem(const GV_ITEM* pItem)
{
    if (!pItem)
        return FALSE;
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
        if (item.mask & GVIF_FGCLR)
            pCell->SetTextClr(item.crFgClr);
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

BOOL CGridCtrl::SetItemFgColour(int nRow, int nCol, COLORREF cr)
{
    GV_ITEM item = ItemOfCell(nRow, nCol, GVIF_FGCLR);
    item.crFgClr = cr;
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
        CellPtr pNew = MakeCell(pRuntimeClass, nRow);
        const CGridCellBase* pOld = m_rows[nRow][nCol].get();
        if (pOld->IsEditing())
            EndEditing();
        // The new kind of cell keeps what the old one showed.
        pNew->SetText(pOld->GetText());
        pNew->SetFormat(pOld->GetFormat());
        pNew->SetTextClr(pOld->GetTextClr());
        pNew->SetBackClr(pOld->GetBackClr());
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

void CGridCtrl::EnableDragAndDrop(BOOL bAllow)
{
    Change([=] { m_bAllowDragAndDrop = bAllow; });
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
        m_pDefaultCell->SetTextClr(cr);
        m_pDefaultFixedCell->SetTextClr(cr);
        Repaint();
    });
}

// --- order and selection -----------------------------------------------------

int CGridCtrl::CompareText(LPCSTR pszLeft, LPCSTR pszRight)
{
    return std::strcmp(pszLeft ? pszLeft : "", pszRight ? pszRight : "");
}

BOOL CGridCtrl::SortTextItems(int nCol, BOOL bAscending)
{
    return Change([=] {
        if (nCol < 0 || nCol >= m_layout.GetColumnCount())
            return FALSE;
        EndEditing();
        const int nFirst = m_layout.GetFixedRowCount();
        std::vector<int> anOrder(m_rows.size());
        std::iota(anOrder.begin(), anOrder.end(), 0);
        std::stable_sort(anOrder.begin() + nFirst, anOrder.end(), [&](int a, int b) {
            const int nCompare = CompareText(m_rows[a][nCol]->GetText(), m_rows[b][nCol]->GetText());
            return bAscending ? nCompare < 0 : nCompare > 0;
        });
        std::vector<std::vector<CellPtr>> rows(m_rows.size());
        for (size_t i = 0; i < anOrder.size(); ++i)
            rows[i] = std::move(m_rows[anOrder[i]]);
        m_rows.swap(rows);
        m_layout.ReorderRows(anOrder);
        m_nSortColumn = nCol;
        m_bSortAscending = bAscending;
        m_selection = CCellRange();
        m_focusCell = CCellID();
        Repaint();
        return TRUE;
    });
}

void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint)
{
    Change([=] {
        const CCellRange range(nMinRow, nMinCol, nMaxRow, nMaxCol);
        m_selection = range.IsValid() && m_layout.IsValid(nMaxRow, nMaxCol) ? range : CCellRange();
        Repaint();
        if (bForceRepaint && m_hWnd)
            ::UpdateWindow(m_hWnd);
    });
}

BOOL CGridCtrl::IsCellSelected(int nRow, int nCol) const
{
    return Ask([=] { return m_selection.InRange(nRow, nCol) ? TRUE : FALSE; });
}

void CGridCtrl::SetFocusCell(int nRow, int nCol)
{
    Change([=] {
        m_focusCell = m_layout.IsValid(nRow, nCol) ? m_layout.GetOwner(nRow, nCol) : CCellID();
        Repaint();
    });
}

void CGridCtrl::ChangeSelectionTo(CCellID cell, bool bExtend)
{
    if (!m_layout.IsValid(cell.row, cell.col))
        return;
    m_focusCell = cell;
    if (!m_bEnableSelection) {
        Repaint();
        return;
    }
    if (!bExtend || !m_selectionStart.IsValid() || (m_bListMode && m_bSingleRowSelection))
        m_selectionStart = cell;
    const int nMinRow = std::min(m_selectionStart.row, cell.row);
    const int nMaxRow = std::max(m_selectionStart.row, cell.row);
    if (m_bListMode) {
        m_selection = CCellRange(nMinRow, 0, nMaxRow, m_layout.GetColumnCount() - 1);
    } else {
        const CCellRange range = m_layout.GetMergedRange(cell.row, cell.col);
        m_selection = CCellRange(nMinRow, std::min(m_selectionStart.col, cell.col), std::max(nMaxRow, range.maxRow),
                                 std::max({m_selectionStart.col, cell.col, range.maxCol}));
    }
    Repaint();
}

// --- geometry and editing ----------------------------------------------------

BOOL CGridCtrl::IsCellFixed(int nRow, int nCol) const
{
    return m_layout.IsValid(nRow, nCol) && nRow < m_layout.GetFixedRowCount();
}

BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const
{
    return m_bEditable && m_layout.IsValid(nRow, nCol) && !IsCellFixed(nRow, nCol) &&
           !m_layout.IsMergedAway(nRow, nCol) && !m_rows[nRow][nCol]->IsReadOnly();
}

BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect) const
{
    if (!pRect || !m_layout.IsValid(nRow, nCol))
        return FALSE;
    *pRect = m_layout.GetCellRect(nRow, nCol);
    return TRUE;
}

CCellID CGridCtrl::GetCellFromPt(CPoint point) const
{
    return m_layout.HitTest(POINT{point.x, point.y});
}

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

    const UINT nKey = (pInfo->item.mask & GVIF_PARAM) ? static_cast<UINT>(pInfo->item.lParam) : 0;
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
        const CCellID next = NextCell(CCellID(nRow, nCol), nRowStep, nColStep);
        if (next != CCellID(nRow, nCol) && IsCellEditable(next.row, next.col)) {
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

CFont* CGridCtrl::GetFont()
{
    return CFont::FromHandle(m_hFont);
}

// --- window plumbing ---------------------------------------------------------

int CGridCtrl::DefaultRowHeight() const
{
    return m_nFontHeight + 5;
}

void CGridCtrl::ApplyFont(HFONT hFont)
{
    LOGFONTA lf = {};
    if (!hFont || !::GetObjectA(hFont, sizeof lf, &lf))
        return;
    // The caller's font may go away; the grid draws with its own copy.
    HFONT hCopy = ::CreateFontIndirectA(&lf);
    if (!hCopy)
        return;
    if (m_bOwnFont && m_hFont)
        ::DeleteObject(m_hFont);
    m_hFont = hCopy;
    m_bOwnFont = true;
    if (m_hWnd) {
        HDC hdc = ::GetDC(m_hWnd);
        HGDIOBJ hOld = ::SelectObject(hdc, m_hFont);
        TEXTMETRICA tm = {};
        ::GetTextMetricsA(hdc, &tm);
        ::SelectObject(hdc, hOld);
        ::ReleaseDC(m_hWnd, hdc);
        m_nFontHeight = tm.tmHeight;
    }
}

void CGridCtrl::Repaint()
{
    if (!m_hWnd)
        return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    InvalidateArea(rc);
}

void CGridCtrl::Relayout()
{
    UpdateScrollBars();
    Repaint();
}

void CGridCtrl::InvalidateFrom(int nRow)
{
    if (!m_hWnd || !m_layout.IsValid(nRow, 0))
        return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    rc.top = std::max(rc.top, m_layout.GetCellRect(nRow, 0).top);
    InvalidateArea(rc);
}

void CGridCtrl::InvalidateCell(int nRow, int nCol)
{
    if (m_layout.IsValid(nRow, nCol))
        InvalidateArea(m_layout.GetCellRect(nRow, nCol));
}

void CGridCtrl::UpdateScrollBars()
{
    if (!m_hWnd)
        return;
    m_bScrollBarsPending = true;
    StartRefreshTimer();
}

// A worker fills the grid a cell at a time; painting and the scroll bars catch
// up with its changes a few times a second instead of after each one.
void CGridCtrl::StartRefreshTimer()
{
    if (!m_bRefreshTimer) {
        m_bRefreshTimer = true;
        ::SetTimer(m_hWnd, kRefreshTimer, kRefreshMilliseconds, nullptr);
    }
}

void CGridCtrl::OnRefreshTimer()
{
    ::KillTimer(m_hWnd, kRefreshTimer);
    m_bRefreshTimer = false;
    if (m_bScrollBarsPending)
        ApplyScrollBars();
    if (!::IsRectEmpty(&m_rcPendingPaint))
        ::InvalidateRect(m_hWnd, &m_rcPendingPaint, FALSE);
    ::SetRectEmpty(&m_rcPendingPaint);
}

void CGridCtrl::InvalidateArea(const RECT& rc)
{
    if (!m_hWnd)
        return;
    ::UnionRect(&m_rcPendingPaint, &m_rcPendingPaint, &rc);
    StartRefreshTimer();
}

void CGridCtrl::ApplyScrollBars()
{
    m_bScrollBarsPending = false;
    if (!m_hWnd)
        return;
    RECT rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE));
    // Measure without the bars the grid shows now.
    int nWidth = rcClient.right + ((dwStyle & WS_VSCROLL) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
    int nHeight = rcClient.bottom + ((dwStyle & WS_HSCROLL) ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
    bool bNeedH = m_layout.GetTotalWidth() > nWidth;
    bool bNeedV = m_layout.GetTotalHeight() > nHeight;
    if (bNeedH)
        nHeight -= ::GetSystemMetrics(SM_CYHSCROLL);
    if (!bNeedV && m_layout.GetTotalHeight() > nHeight)
        bNeedV = true;
    if (bNeedV)
        nWidth -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (!bNeedH && m_layout.GetTotalWidth() > nWidth) {
        bNeedH = true;
        nHeight -= ::GetSystemMetrics(SM_CYHSCROLL);
    }

    const int nScrollWidth = std::max(0, m_layout.GetTotalWidth() - nWidth);
    const int nScrollHeight = std::max(0, m_layout.GetTotalHeight() - nHeight);
    m_layout.SetScroll(std::min(m_layout.GetScrollX(), nScrollWidth), std::min(m_layout.GetScrollY(), nScrollHeight));

    // Showing a bar that is already shown still recalculates the frame: only on change.
    if (bNeedH != ((dwStyle & WS_HSCROLL) != 0))
        ::ShowScrollBar(m_hWnd, SB_HORZ, bNeedH);
    if (bNeedV != ((dwStyle & WS_VSCROLL) != 0))
        ::ShowScrollBar(m_hWnd, SB_VERT, bNeedV);
    SCROLLINFO si = {sizeof si, SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    if (bNeedH) {
        si.nMax = m_layout.GetTotalWidth() - 1;
        si.nPage = static_cast<UINT>(nWidth);
        si.nPos = m_layout.GetScrollX();
        ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    }
    if (bNeedV) {
        si.nMin = 0;
        si.nMax = m_layout.GetTotalHeight() - m_layout.GetFixedHeight() - 1;
        si.nPage = static_cast<UINT>(std::max(1, nHeight - m_layout.GetFixedHeight()));
        si.nPos = m_layout.GetScrollY();
        ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    }
}

void CGridCtrl::OnScroll(int nBar, UINT nCode)
{
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_hWnd, nBar, &si);
    const int nLine = nBar == SB_VERT ? DefaultRowHeight() : 16;
    int nPos = si.nPos;
    switch (nCode) {
    case SB_LINEUP: nPos -= nLine; break;
    case SB_LINEDOWN: nPos += nLine; break;
    case SB_PAGEUP: nPos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: nPos += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nPos = si.nTrackPos; break;
    case SB_TOP: nPos = si.nMin; break;
    case SB_BOTTOM: nPos = si.nMax; break;
    default: return;
    }
    nPos = std::max(si.nMin, std::min(nPos, si.nMax - static_cast<int>(si.nPage) + 1));
    ::SetScrollPos(m_hWnd, nBar, nPos, TRUE);
    if (nBar == SB_VERT)
        m_layout.SetScroll(m_layout.GetScrollX(), nPos);
    else
        m_layout.SetScroll(nPos, m_layout.GetScrollY());
    EndEditing();
    Repaint();
}

void CGridCtrl::OnPaint()
{
    DepthGuard guard(m_nDepth);
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    DrawGrid(hdc, ps.rcPaint);
    ::EndPaint(m_hWnd, &ps);
}

void CGridCtrl::DrawGrid(HDC hdc, const RECT& rcPaint)
{
    RECT rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    RECT rcArea;
    if (!::IntersectRect(&rcArea, &rcClient, &rcPaint))
        return;
    // Drawn off screen first, so that a grid filled row by row does not flicker;
    // only the part that needs it, since a worker's fill asks for a cell at a time.
    HDC hMemDC = ::CreateCompatibleDC(hdc);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hdc, rcArea.right - rcArea.left, rcArea.bottom - rcArea.top);
    HGDIOBJ hOldBitmap = ::SelectObject(hMemDC, hBitmap);
    ::SetViewportOrgEx(hMemDC, -rcArea.left, -rcArea.top, nullptr);
    rcClient = rcArea;
    HGDIOBJ hOldFont = ::SelectObject(hMemDC, m_hFont ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));

    HBRUSH hBackground = ::CreateSolidBrush(m_crGridBk);
    ::FillRect(hMemDC, &rcClient, hBackground);
    ::DeleteObject(hBackground);

    CDC dc;
    dc.Attach(hMemDC);
    const int nFixedRows = m_layout.GetFixedRowCount();
    const int nFixedHeight = m_layout.GetFixedHeight();
    for (int pass = 0; pass < 2; ++pass) {
        // Scrolling rows first, clipped below the fixed rows, which are drawn over them.
        const int nFrom = pass == 0 ? nFixedRows : 0;
        const int nTo = pass == 0 ? m_layout.GetRowCount() : nFixedRows;
        ::SelectClipRgn(hMemDC, nullptr);
        if (pass == 0)
            ::IntersectClipRect(hMemDC, rcClient.left, std::max<LONG>(nFixedHeight, rcClient.top), rcClient.right,
                                rcClient.bottom);
        for (int r = nFrom; r < nTo; ++r)
            for (int c = 0; c < m_layout.GetColumnCount(); ++c)
                DrawCell(&dc, r, c, rcClient);
    }
    ::SelectClipRgn(hMemDC, nullptr);
    if (m_bFrameFocus && m_layout.IsValid(m_focusCell.row, m_focusCell.col) &&
        !m_rows[m_focusCell.row][m_focusCell.col]->IsEditing()) {
        RECT rc = m_layout.GetCellRect(m_focusCell.row, m_focusCell.col);
        rc.right -= 1;
        rc.bottom -= 1;
        HBRUSH hFrame = ::CreateSolidBrush(RGB(0, 0, 0));
        ::FrameRect(hMemDC, &rc, hFrame);
        ::DeleteObject(hFrame);
    }
    dc.Detach();

    ::BitBlt(hdc, rcArea.left, rcArea.top, rcArea.right - rcArea.left, rcArea.bottom - rcArea.top, hMemDC,
             rcArea.left, rcArea.top, SRCCOPY);
    ::SelectObject(hMemDC, hOldFont);
    ::SelectObject(hMemDC, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
}

void CGridCtrl::DrawCell(CDC* pDC, int nRow, int nCol, const RECT& rcClient)
{
    if (m_layout.IsMergedAway(nRow, nCol))
        return;
    const RECT rc = m_layout.GetCellRect(nRow, nCol);
    if (rc.bottom <= rcClient.top || rc.top >= rcClient.bottom || rc.right <= rcClient.left ||
        rc.left >= rcClient.right)
        return;
    CGridCellBase* pCell = m_rows[nRow][nCol].get();
    // Selection is shown through the state the cell draws with.
    const UINT nState = pCell->GetState();
    pCell->SetState(m_selection.InRange(nRow, nCol) ? nState | GVIS_SELECTED : nState & ~GVIS_SELECTED);
    pCell->Draw(pDC, nRow, nCol, CRect(rc), TRUE);
    pCell->SetState(nState);
}

void CGridCtrl::SendClickToParent(UINT nCode, CCellID cell)
{
    HWND hParent = ::GetParent(m_hWnd);
    if (!hParent)
        return;
    NM_GRIDVIEW nm = {};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    nm.hdr.code = nCode;
    nm.iRow = cell.row;
    nm.iColumn = cell.col;
    ::SendMessageA(hParent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void CGridCtrl::SortByHeader(int nCol)
{
    const BOOL bAscending = nCol == m_nSortColumn ? !m_bSortAscending : TRUE;
    SortTextItems(nCol, bAscending);
}

int CGridCtrl::ResizeBorderAt(CPoint point) const
{
    if (!m_bColumnResize || point.y < 0 || point.y >= m_layout.GetFixedHeight())
        return -1;
    int x = -m_layout.GetScrollX();
    for (int c = 0; c < m_layout.GetColumnCount(); ++c) {
        x += m_layout.GetColumnWidth(c);
        if (point.x >= x - kResizeGrip && point.x <= x + kResizeGrip)
            return c;
    }
    return -1;
}

void CGridCtrl::OnLButtonDown(UINT, CPoint point)
{
    ::SetFocus(m_hWnd);
    const int nBorder = ResizeBorderAt(point);
    if (nBorder >= 0) {
        m_nResizingColumn = nBorder;
        m_nResizeStartX = point.x;
        m_nResizeStartWidth = m_layout.GetColumnWidth(nBorder);
        ::SetCapture(m_hWnd);
        return;
    }
    const CCellID cell = GetCellFromPt(point);
    m_pressedCell = cell;
    if (!cell.IsValid())
        return;
    if (IsCellFixed(cell.row, cell.col)) {
        if (m_bHeaderSort)
            SortByHeader(cell.col);
        return;
    }
    if (cell == m_focusCell && IsCellEditable(cell.row, cell.col)) {
        EditCell(cell.row, cell.col, point, VK_LBUTTON);
        return;
    }
    ChangeSelectionTo(cell, IsShiftDown());
}

void CGridCtrl::OnLButtonUp(UINT, CPoint)
{
    if (m_nResizingColumn >= 0) {
        m_nResizingColumn = -1;
        ::ReleaseCapture();
        UpdateScrollBars();
        return;
    }
    const CCellID cell = m_pressedCell;
    m_pressedCell = CCellID();
    if (cell.IsValid())
        SendClickToParent(NM_CLICK, cell);
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    const CCellID cell = GetCellFromPt(point);
    if (cell.IsValid() && IsCellEditable(cell.row, cell.col))
        EditCell(cell.row, cell.col, point, VK_LBUTTON);
}

void CGridCtrl::OnRButtonDown(UINT, CPoint point)
{
    ::SetFocus(m_hWnd);
    m_rightPressedCell = GetCellFromPt(point);
}

void CGridCtrl::OnRButtonUp(UINT, CPoint)
{
    const CCellID cell = m_rightPressedCell;
    m_rightPressedCell = CCellID();
    if (cell.IsValid())
        SendClickToParent(NM_RCLICK, cell);
}

void CGridCtrl::OnMouseMove(UINT, CPoint point)
{
    if (m_nResizingColumn < 0)
        return;
    const int nWidth = std::max(kMinColumnWidth, m_nResizeStartWidth + static_cast<int>(point.x) - m_nResizeStartX);
    m_layout.SetColumnWidth(m_nResizingColumn, nWidth);
    Repaint();
}

BOOL CGridCtrl::OnSetCursor()
{
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    if (ResizeBorderAt(CPoint(pt.x, pt.y)) < 0 && m_nResizingColumn < 0)
        return FALSE;
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
    return TRUE;
}

CCellID CGridCtrl::NextCell(CCellID cell, int nRowStep, int nColStep) const
{
    const int nFirstRow = m_layout.GetFixedRowCount();
    CCellID next = cell;
    for (;;) {
        CCellID candidate(next.row + nRowStep, next.col + nColStep);
        if (nColStep != 0 && nRowStep == 0 && !m_layout.IsValid(candidate.row, candidate.col)) {
            // Tab runs on into the next row.
            candidate = nColStep > 0 ? CCellID(next.row + 1, 0) : CCellID(next.row - 1, m_layout.GetColumnCount() - 1);
        }
        if (candidate.row < nFirstRow || !m_layout.IsValid(candidate.row, candidate.col))
            return cell;
        next = candidate;
        if (!m_layout.IsMergedAway(next.row, next.col))
            return next;
    }
}

void CGridCtrl::MoveFocus(int nRowStep, int nColStep)
{
    if (!m_focusCell.IsValid()) {
        if (m_layout.IsValid(m_layout.GetFixedRowCount(), 0))
            ChangeSelectionTo(CCellID(m_layout.GetFixedRowCount(), 0), false);
        return;
    }
    ChangeSelectionTo(NextCell(m_focusCell, nRowStep, nColStep), IsShiftDown() && nColStep == 0);
}

void CGridCtrl::OnKeyDown(UINT nChar)
{
    const int nPage = std::max(1, m_layout.GetRowCount());
    switch (nChar) {
    case VK_UP: MoveFocus(-1, 0); break;
    case VK_DOWN: MoveFocus(1, 0); break;
    case VK_LEFT: MoveFocus(0, -1); break;
    case VK_RIGHT: MoveFocus(0, 1); break;
    case VK_PRIOR: MoveFocus(-nPage, 0); break;
    case VK_NEXT: MoveFocus(nPage, 0); break;
    case VK_HOME:
        if (m_focusCell.IsValid())
            ChangeSelectionTo(CCellID(m_focusCell.row, 0), false);
        break;
    case VK_END:
        if (m_focusCell.IsValid())
            ChangeSelectionTo(m_layout.GetOwner(m_focusCell.row, m_layout.GetColumnCount() - 1), false);
        break;
    case VK_TAB: MoveFocus(0, IsShiftDown() ? -1 : 1); break;
    case VK_F2:
    case VK_RETURN:
        if (m_focusCell.IsValid())
            EditCell(m_focusCell.row, m_focusCell.col, CPoint(-1, -1), VK_RETURN);
        break;
    default:
        break;
    }
}

void CGridCtrl::OnChar(UINT nChar)
{
    // Enter and Tab are handled as keys; any other typed character starts an edit.
    if (nChar == VK_RETURN || nChar == VK_TAB || nChar == VK_ESCAPE || IsCtrlDown())
        return;
    if ((nChar >= 32 || nChar == VK_BACK) && m_focusCell.IsValid())
        EditCell(m_focusCell.row, m_focusCell.col, CPoint(-1, -1), nChar);
}

LRESULT CGridCtrl::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const UINT nFlags = static_cast<UINT>(wParam);
    switch (nMsg) {
    case kRunQueued:
        RunQueued();
        return 0;
    case WM_TIMER:
        if (wParam == kRefreshTimer) {
            OnRefreshTimer();
            return 0;
        }
        break;
    case kContinueEdit:
        if (CCellID(LOWORD(lParam), HIWORD(lParam)) == m_focusCell)
            EditCell(m_focusCell.row, m_focusCell.col, CPoint(-1, -1), static_cast<UINT>(wParam));
        return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_PRINTCLIENT: {
        DepthGuard guard(m_nDepth);
        RECT rcClient;
        ::GetClientRect(m_hWnd, &rcClient);
        DrawGrid(reinterpret_cast<HDC>(wParam), rcClient);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: Relayout(); break;
    case WM_SETFONT:
        ApplyFont(reinterpret_cast<HFONT>(wParam));
        if (LOWORD(lParam))
            Repaint();
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_hFont);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: OnLButtonDown(nFlags, point); return 0;
    case WM_LBUTTONUP: OnLButtonUp(nFlags, point); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(nFlags, point); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(nFlags, point); return 0;
    case WM_RBUTTONUP: OnRButtonUp(nFlags, point); return 0;
    case WM_MOUSEMOVE: OnMouseMove(nFlags, point); return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && OnSetCursor())
            return TRUE;
        break;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam)); return 0;
    case WM_CHAR: OnChar(static_cast<UINT>(wParam)); return 0;
    case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(wParam)); return 0;
    case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(wParam)); return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        // The edit field and dropped list of an in-place combo box ask here;
        // the combo box itself answers for its parts.
        CWnd* pEditor = CWnd::FromHandlePermanent(::GetParent(reinterpret_cast<HWND>(lParam)));
        LRESULT lResult = 0;
        if (pEditor && pEditor != this && ::GetParent(pEditor->GetSafeHwnd()) == m_hWnd &&
            pEditor->OnChildNotify(nMsg, wParam, reinterpret_cast<LPARAM>(pEditor->GetSafeHwnd()), &lResult))
            return lResult;
        break;
    }
    case WM_NOTIFY: {
        const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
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
