/*
 * Paints the grid through an off-screen bitmap sized to the part being redrawn, and defers all
 * invalidation. Changes add to a pending rectangle, which a short one-shot timer hands to Windows
 * together with any pending scroll bar update. Painting raises m_nDepth through DepthGuard, so
 * queued jobs wait. Scrolling rows are drawn before fixed rows, and the focus frame goes on top.
 */
#include "platform/grid/GridCtrlInternals.h"
#include "platform/mfc/CBitmap.h"
#include "platform/mfc/CBrush.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiSelection.h"
#include <algorithm>

using namespace GridCtrlInternals;

namespace {

const UINT kRefreshMilliseconds = 15;

} // namespace

void CGridCtrl::OnPaint()
{
    // While m_nDepth is raised, RunQueued returns at once, so no queued job changes the rows
    // during the paint.
    DepthGuard guard(m_nDepth);
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    DrawGrid(hdc, ps.rcPaint);
    ::EndPaint(m_hWnd, &ps);
}

void CGridCtrl::OnPrintClient(HDC hdc)
{
    DepthGuard guard(m_nDepth);
    RECT rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    DrawGrid(hdc, rcClient);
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
    CDC dcScreen;
    dcScreen.Attach(hdc);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dcScreen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcScreen, rcArea.right - rcArea.left, rcArea.bottom - rcArea.top);
    dcScreen.Detach();
    {
        // Inside this block the viewport is shifted so that client point (rcArea.left, rcArea.top)
        // lands at the bitmap's origin. With rcArea at (100, 40), a cell drawn at (100, 40) goes
        // to bitmap (0, 0), and the BitBlt source uses client coordinates for the same reason. The
        // selections end when the block closes, before dcMem and bitmap go out of scope.
        CGdiSelection selectedBitmap(dcMem, bitmap);
        CGdiSelection selectedFont(dcMem, m_hFont ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
        ::SetViewportOrgEx(dcMem, -rcArea.left, -rcArea.top, nullptr);
        CBrush background(m_crGridBk);
        ::FillRect(dcMem, &rcArea, background);
        DrawCells(&dcMem, rcArea);
        DrawFocusFrame(dcMem);
        ::BitBlt(hdc, rcArea.left, rcArea.top, rcArea.right - rcArea.left, rcArea.bottom - rcArea.top, dcMem,
                 rcArea.left, rcArea.top, SRCCOPY);
    }
}

void CGridCtrl::DrawCells(CDC* pDC, const RECT& rcArea)
{
    const HDC hdc = pDC->GetSafeHdc();
    const int nFixedRows = m_layout.GetFixedRowCount();
    const int nFixedHeight = m_layout.GetFixedHeight();
    for (int pass = 0; pass < 2; ++pass) {
        // Scrolling rows first, clipped below the fixed rows, which are drawn over them.
        const int nFrom = pass == 0 ? nFixedRows : 0;
        const int nTo = pass == 0 ? m_layout.GetRowCount() : nFixedRows;
        ::SelectClipRgn(hdc, nullptr);
        // With a fixed band 24 pixels tall and rcArea.top at 10, the clip starts at y 24, so
        // scrolled rows never paint into the header band.
        if (pass == 0)
            ::IntersectClipRect(hdc, rcArea.left, std::max<LONG>(nFixedHeight, rcArea.top), rcArea.right,
                                rcArea.bottom);
        for (int r = nFrom; r < nTo; ++r)
            for (int c = 0; c < m_layout.GetColumnCount(); ++c)
                DrawCell(pDC, r, c, rcArea);
    }
    ::SelectClipRgn(hdc, nullptr);
}

void CGridCtrl::DrawFocusFrame(HDC hdc)
{
    if (!m_bFrameFocus || !m_layout.IsValid(m_focusCell.row, m_focusCell.col) ||
        m_rows[m_focusCell.row][m_focusCell.col]->IsEditing())
        return;
    RECT rc = m_layout.GetCellRect(m_focusCell.row, m_focusCell.col);
    rc.right -= 1;
    rc.bottom -= 1;
    CBrush frame(RGB(0, 0, 0));
    ::FrameRect(hdc, &rc, frame);
}

void CGridCtrl::DrawCell(CDC* pDC, int nRow, int nCol, const RECT& rcClient)
{
    // Cells merged into another draw nothing; the range's top-left cell draws the whole merged
    // rectangle.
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
    // The cell's own state is put back, so painting never changes the state the cell keeps.
    pCell->SetState(nState);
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

// Adds rc to the pending rectangle (a union, so an empty pending one simply becomes rc) and makes
// sure the timer is running; without a window nothing is recorded.
void CGridCtrl::InvalidateArea(const RECT& rc)
{
    if (!m_hWnd)
        return;
    ::UnionRect(&m_rcPendingPaint, &m_rcPendingPaint, &rc);
    StartRefreshTimer();
}

// A worker fills the grid a cell at a time; painting and the scroll bars catch
// up with its changes a few times a second instead of after each one.
void CGridCtrl::StartRefreshTimer()
{
    // The flag keeps later changes from calling SetTimer again. Setting a timer with the same ID
    // restarts its countdown, so a steady stream of changes would keep postponing the refresh.
    if (!m_bRefreshTimer) {
        m_bRefreshTimer = true;
        ::SetTimer(m_hWnd, kRefreshTimer, kRefreshMilliseconds, nullptr);
    }
}

void CGridCtrl::OnRefreshTimer()
{
    ::KillTimer(m_hWnd, kRefreshTimer);
    m_bRefreshTimer = false;
    // Scroll bars are applied before invalidating, since applying them can clamp the scroll
    // position and the paint must use the new one.
    if (m_bScrollBarsPending)
        ApplyScrollBars();
    if (!::IsRectEmpty(&m_rcPendingPaint))
        ::InvalidateRect(m_hWnd, &m_rcPendingPaint, FALSE);
    ::SetRectEmpty(&m_rcPendingPaint);
}
