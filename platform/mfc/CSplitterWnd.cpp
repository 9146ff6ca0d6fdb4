/*
 * Lays out a fixed grid of pane windows inside one child window, with a border round each pane and
 * a bar between neighbouring rows and columns. Each pane is a child whose control ID comes from
 * IdFromRowCol, so GetPane finds it by ID. RecalcLayout turns the ideal sizes into current sizes
 * with LayoutParts and moves the panes to PaneRect. A drag runs from OnLButtonDown through
 * StartTracking, with the mouse captured, then OnMouseMove moving an inverted tracker within
 * limits, then StopTracking, which stores a new ideal size and lays out again; losing the capture
 * cancels the drag.
 */
#include "platform/mfc/CSplitterWnd.h"
#include "platform/mfc/CCreateContext.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/mfc/CView.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // Sixteen columns or rows have fifteen bars between them, matching the hSplitterBar1 to
    // hSplitterBar15 range the hit codes use.
    if (nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16)
        return FALSE;
    // Each row and column starts from a default-constructed info, dropping any sizes kept from
    // before.
    m_rows.assign(static_cast<size_t>(nRows), CRowColInfo());
    m_cols.assign(static_cast<size_t>(nCols), CRowColInfo());
    m_nFirstPaneId = AFX_IDW_PANE_FIRST;
    LPCSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                          reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // WS_CLIPCHILDREN keeps the border and bar painting off the panes. The zero rectangle is
    // resized by later size messages, which run RecalcLayout through OnSize.
    return CreateEx(0, pszClass, nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    // Rejects cells outside the grid and cells that already hold a pane.
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount() || GetPane(row, col))
        return FALSE;
    // The ideal sizes are kept even if creating the view fails below.
    m_cols[static_cast<size_t>(col)].nIdealSize = sizeInit.cx;
    m_rows[static_cast<size_t>(row)].nIdealSize = sizeInit.cy;
    // CreateObject gives null for a class that cannot be created dynamically.
    auto* pView = static_cast<CWnd*>(pViewClass->CreateObject());
    if (!pView)
        return FALSE;
    // This rectangle is only a starting size; RecalcLayout moves the pane to its real place.
    const CRect rect(0, 0, sizeInit.cx, sizeInit.cy);
    // A view that fails has deleted itself.
    return pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this,
                         static_cast<UINT>(IdFromRowCol(row, col)), pContext);
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    // at() throws std::out_of_range for a column outside the grid.
    CRowColInfo& info = m_cols.at(static_cast<size_t>(col));
    info.nIdealSize = cxIdeal;
    info.nMinSize = cxMin;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    return FromHandlePermanent(::GetDlgItem(m_hWnd, IdFromRowCol(row, col)));
}

// Sizes along one axis: every part but the last gets its ideal size while
// there is room, the last the rest.
static void LayoutParts(std::vector<int*>& sizes, const std::vector<int>& ideals, int nTotal, int nBorder, int nGap)
{
    // Worked through with a total of 300, borders of 2, a gap of 4 and two parts of which the
    // first has an ideal of 100: the first gets min(100, 300-4) = 100, leaving 300-(100+4+4) =
    // 192, and the last gets 192-4 = 188. The parts then fill exactly 2+100+2+4+2+188+2 = 300.
    int nRemaining = nTotal;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const bool bLast = i + 1 == sizes.size();
        // Once the room runs out, later parts get 0 rather than a negative size.
        const int nRoom = std::max(0, nRemaining - 2 * nBorder);
        const int nSize = bLast ? nRoom : std::min(std::max(0, ideals[i]), nRoom);
        *sizes[i] = nSize;
        // Each part uses its size, a border on each side and one gap; the gap charged after the
        // last part is never used.
        nRemaining -= nSize + 2 * nBorder + nGap;
    }
}

void CSplitterWnd::RecalcLayout()
{
    // Before the window exists there is no client area to divide.
    if (!m_hWnd)
        return;
    CRect rcClient;
    GetClientRect(rcClient);
    // Columns share the width and rows share the height. The pointers let LayoutParts write each
    // nCurSize in place.
    for (auto* pParts : {&m_cols, &m_rows}) {
        const bool bColumns = pParts == &m_cols;
        std::vector<int*> sizes;
        std::vector<int> ideals;
        for (CRowColInfo& info : *pParts) {
            sizes.push_back(&info.nCurSize);
            ideals.push_back(info.nIdealSize);
        }
        LayoutParts(sizes, ideals, bColumns ? rcClient.Width() : rcClient.Height(),
                    bColumns ? m_cxBorder : m_cyBorder, bColumns ? m_cxSplitterGap : m_cySplitterGap);
    }
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int col = 0; col < GetColumnCount(); ++col) {
            if (CWnd* pPane = GetPane(row, col))
                pPane->MoveWindow(PaneRect(row, col), TRUE);
        }
    }
    // The borders and bars move with the panes, so the whole window is repainted.
    Invalidate(TRUE);
}

// Returns the left edge of a column's outer border, the sum of the earlier columns' sizes, borders
// and gaps; in the example above, column 1 starts at 100+4+4 = 108.
int CSplitterWnd::ColumnLeft(int col) const
{
    int x = 0;
    for (int i = 0; i < col; ++i)
        x += m_cols[static_cast<size_t>(i)].nCurSize + 2 * m_cxBorder + m_cxSplitterGap;
    return x;
}

int CSplitterWnd::RowTop(int row) const
{
    int y = 0;
    for (int i = 0; i < row; ++i)
        y += m_rows[static_cast<size_t>(i)].nCurSize + 2 * m_cyBorder + m_cySplitterGap;
    return y;
}

CRect CSplitterWnd::PaneRect(int row, int col) const
{
    // The pane sits one border inside its cell, so column 1 of the example has its pane at x =
    // 110.
    const int x = ColumnLeft(col) + m_cxBorder;
    const int y = RowTop(row) + m_cyBorder;
    return CRect(x, y, x + m_cols[static_cast<size_t>(col)].nCurSize, y + m_rows[static_cast<size_t>(row)].nCurSize);
}

CRect CSplitterWnd::BarRect(int ht) const
{
    CRect rcClient;
    GetClientRect(rcClient);
    // Column bars sit just after the column's right border; column 0 of the example has its bar
    // from 104 to 108, spanning the full height. Any code outside that range is taken as a row
    // bar.
    if (ht >= hSplitterBar1 && ht <= hSplitterBar15) {
        const int col = ht - hSplitterBar1;
        const int x = ColumnLeft(col) + m_cols[static_cast<size_t>(col)].nCurSize + 2 * m_cxBorder;
        return CRect(x, rcClient.top, x + m_cxSplitterGap, rcClient.bottom);
    }
    const int row = ht - vSplitterBar1;
    const int y = RowTop(row) + m_rows[static_cast<size_t>(row)].nCurSize + 2 * m_cyBorder;
    return CRect(rcClient.left, y, rcClient.right, y + m_cySplitterGap);
}

int CSplitterWnd::HitTest(CPoint pt) const
{
    // Only bars between two parts exist, one fewer than the columns or rows. Column bars are
    // tested first, so where two bars cross, the column bar wins.
    for (int col = 0; col + 1 < GetColumnCount(); ++col) {
        if (BarRect(hSplitterBar1 + col).PtInRect(pt))
            return hSplitterBar1 + col;
    }
    for (int row = 0; row + 1 < GetRowCount(); ++row) {
        if (BarRect(vSplitterBar1 + row).PtInRect(pt))
            return vSplitterBar1 + row;
    }
    return noHit;
}

void CSplitterWnd::StartTracking(int ht)
{
    CRect rcClient;
    GetClientRect(rcClient);
    m_htTrack = ht;
    if (ht >= hSplitterBar1 && ht <= hSplitterBar15) {
        const int col = ht - hSplitterBar1;
        const CRowColInfo& left = m_cols[static_cast<size_t>(col)];
        const CRowColInfo& right = m_cols[static_cast<size_t>(col) + 1];
        const int x0 = ColumnLeft(col);
        // The limits keep both neighbours at least at their minimum sizes; with x0 = 0, a left
        // column of 100 with minimum 20 and a right one of 188 with minimum 30, the tracker may
        // move from 20 to 258.
        m_rectLimit.SetRect(x0 + left.nMinSize, rcClient.top,
                            x0 + left.nCurSize + right.nCurSize - right.nMinSize, rcClient.bottom);
        const int x = x0 + left.nCurSize;
        m_rectTracker.SetRect(x, rcClient.top, x + m_cxSplitter, rcClient.bottom);
    } else {
        const int row = ht - vSplitterBar1;
        const CRowColInfo& top = m_rows[static_cast<size_t>(row)];
        const CRowColInfo& bottom = m_rows[static_cast<size_t>(row) + 1];
        const int y0 = RowTop(row);
        m_rectLimit.SetRect(rcClient.left, y0 + top.nMinSize, rcClient.right,
                            y0 + top.nCurSize + bottom.nCurSize - bottom.nMinSize);
        const int y = y0 + top.nCurSize;
        m_rectTracker.SetRect(rcClient.left, y, rcClient.right, y + m_cySplitter);
    }
    // Capturing the mouse keeps moves and the button release coming here even off the bar. The
    // tracker is drawn by inverting, so the same call erases it later.
    m_bTracking = TRUE;
    SetCapture();
    InvertTracker(m_rectTracker);
}

void CSplitterWnd::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    // Erases the tracker before anything else can repaint.
    InvertTracker(m_rectTracker);
    // Cleared before releasing the capture: ReleaseCapture sends WM_CAPTURECHANGED, and
    // OnCaptureChanged must find the drag already over, or it would stop it a second time.
    m_bTracking = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (!bAccept)
        return;
    // The tracker's position minus the part's start becomes the new ideal size; a tracker left at
    // 150 over column 0 gives an ideal of 150.
    if (m_htTrack >= hSplitterBar1 && m_htTrack <= hSplitterBar15)
        TrackColumnSize(m_rectTracker.left, m_htTrack - hSplitterBar1);
    else
        TrackRowSize(m_rectTracker.top, m_htTrack - vSplitterBar1);
    // The layout applies the new ideal, and the last part takes what is left.
    RecalcLayout();
}

void CSplitterWnd::TrackColumnSize(int x, int col)
{
    // A tracker before the column's start gives 0, not a negative size.
    m_cols.at(static_cast<size_t>(col)).nIdealSize = std::max(0, x - ColumnLeft(col));
}

void CSplitterWnd::TrackRowSize(int y, int row)
{
    m_rows.at(static_cast<size_t>(row)).nIdealSize = std::max(0, y - RowTop(row));
}

// DSTINVERT flips the pixels, so inverting the same rectangle twice restores them; drawing and
// erasing are one call.
void CSplitterWnd::InvertTracker(const CRect& rect)
{
    CClientDC dc(this);
    dc.PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), DSTINVERT);
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    // A window given by the caller takes the place of the row and column.
    CWnd* pPane = pWnd ? pWnd : GetPane(row, col);
    if (!pPane)
        return;
    CFrameWnd* pFrame = nullptr;
    // Climbs to the nearest ancestor that is a frame object.
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd && !pFrame; hWnd = ::GetParent(hWnd)) {
        CWnd* pParent = FromHandlePermanent(hWnd);
        if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            pFrame = static_cast<CFrameWnd*>(pParent);
    }
    // Views are activated through the frame, so it tracks the active view; any other pane only
    // gets the focus.
    if (pFrame && pPane->IsKindOf(RUNTIME_CLASS(CView)))
        pFrame->SetActiveView(static_cast<CView*>(pPane));
    else
        pPane->SetFocus();
}

// A pane is active when it or a window inside it has the focus; otherwise, when it is the nearest
// frame's active view. The search goes row by row and returns the first match, filling row and
// column only then.
CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    HWND hFocus = ::GetFocus();
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int col = 0; col < GetColumnCount(); ++col) {
            CWnd* pPane = GetPane(row, col);
            if (!pPane)
                continue;
            bool bActive = hFocus && (hFocus == pPane->GetSafeHwnd() || ::IsChild(pPane->GetSafeHwnd(), hFocus));
            if (!bActive) {
                for (HWND hWnd = ::GetParent(m_hWnd); hWnd; hWnd = ::GetParent(hWnd)) {
                    CWnd* pParent = FromHandlePermanent(hWnd);
                    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
                        bActive = static_cast<CFrameWnd*>(pParent)->GetActiveView() == pPane;
                        break;
                    }
                }
            }
            if (bActive) {
                if (pRow)
                    *pRow = row;
                if (pCol)
                    *pCol = col;
                return pPane;
            }
        }
    }
    return nullptr;
}

void CSplitterWnd::ActivateNext(BOOL bPrev)
{
    int row = 0;
    int col = 0;
    if (!GetActivePane(&row, &col))
        return;
    // Steps through the cells in row-major order. Going back adds nCount-1, which is -1 modulo the
    // count, so in a 2x2 grid cell 0 goes back to cell 3. Empty cells are skipped, and a lone pane
    // comes round to itself.
    const int nCount = GetRowCount() * GetColumnCount();
    int nIndex = row * GetColumnCount() + col;
    for (int i = 0; i < nCount; ++i) {
        nIndex = (nIndex + (bPrev ? nCount - 1 : 1)) % nCount;
        if (GetPane(nIndex / GetColumnCount(), nIndex % GetColumnCount())) {
            SetActivePane(nIndex / GetColumnCount(), nIndex % GetColumnCount());
            return;
        }
    }
}

void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    // Without a DC the area is only invalidated, to be drawn on the next paint.
    if (!pDC) {
        InvalidateRect(rect, TRUE);
        return;
    }
    // Borders are framed in the shadow and highlight colours; bars are filled with the button face
    // colour.
    if (nType == splitBorder)
        pDC->Draw3dRect(rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    else
        pDC->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
}

void CSplitterWnd::OnPaint()
{
    // The CPaintDC validates the update region even when there is nothing to draw.
    CPaintDC dc(this);
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int col = 0; col < GetColumnCount(); ++col) {
            CRect rcBorder = PaneRect(row, col);
            // Inflating by the border turns the pane rectangle back into its outer border
            // rectangle.
            rcBorder.InflateRect(m_cxBorder, m_cyBorder);
            OnDrawSplitter(&dc, splitBorder, rcBorder);
        }
    }
    for (int col = 0; col + 1 < GetColumnCount(); ++col)
        OnDrawSplitter(&dc, splitBar, BarRect(hSplitterBar1 + col));
    for (int row = 0; row + 1 < GetRowCount(); ++row)
        OnDrawSplitter(&dc, splitBar, BarRect(vSplitterBar1 + row));
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized window has no client area to lay out; the size message on restore lays it out
    // again.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    const int ht = HitTest(point);
    if (ht == noHit)
        return;
    StartTracking(ht);
    const bool bColumn = ht >= hSplitterBar1 && ht <= hSplitterBar15;
    // Keeps the distance between the click and the tracker's edge, so the bar does not jump to the
    // cursor; a click at x = 106 on a tracker starting at 100 gives an offset of 6.
    m_nTrackOffset = bColumn ? point.x - m_rectTracker.left : point.y - m_rectTracker.top;
    // Runs the move logic at once for the same point; with the offset just taken it lands on the
    // current position and draws nothing.
    OnMouseMove(nFlags, point);
}

void CSplitterWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (!m_bTracking)
        return;
    const bool bColumn = m_htTrack >= hSplitterBar1 && m_htTrack <= hSplitterBar15;
    const int nWanted = (bColumn ? point.x : point.y) - m_nTrackOffset;
    const int nLow = bColumn ? m_rectLimit.left : m_rectLimit.top;
    const int nHigh = bColumn ? m_rectLimit.right : m_rectLimit.bottom;
    // Clamps to the limits; with limits 20 to 258, a cursor at 300 and an offset of 6 want 294,
    // which becomes 258.
    const int nPos = std::max(nLow, std::min(nWanted, nHigh));
    CRect rcNew = m_rectTracker;
    if (bColumn)
        rcNew.OffsetRect(nPos - m_rectTracker.left, 0);
    else
        rcNew.OffsetRect(0, nPos - m_rectTracker.top);
    // Redraws only on a real move, erasing the old tracker before drawing the new one, so no trace
    // is left behind.
    if (rcNew == m_rectTracker)
        return;
    InvertTracker(m_rectTracker);
    m_rectTracker = rcNew;
    InvertTracker(m_rectTracker);
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    // Releasing the button keeps the new size.
    StopTracking(TRUE);
}

void CSplitterWnd::OnCaptureChanged(CWnd* pWnd)
{
    // Losing the capture to another window, or to none, cancels the drag without changing any
    // size; capture passing to this window itself is ignored.
    if (m_bTracking && (!pWnd || pWnd->GetSafeHwnd() != m_hWnd))
        StopTracking(FALSE);
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT nMessage)
{
    // Only the splitter's own client area is handled here; the panes keep their own cursors.
    if (nHitTest == HTCLIENT && pWnd == this) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        // During a drag the bar being dragged sets the cursor even when the mouse has left it.
        const int ht = m_bTracking ? m_htTrack : HitTest(point);
        if (ht != noHit) {
            // Column bars get the left-right cursor and row bars the up-down one.
            const bool bColumn = ht >= hSplitterBar1 && ht <= hSplitterBar15;
            ::SetCursor(::LoadCursor(nullptr, bColumn ? IDC_SIZEWE : IDC_SIZENS));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, nMessage);
}
