/*
 * Keeps the scroll bars and the layout's scroll offsets in step with the grid's size.
 * UpdateScrollBars only marks the bars pending; ApplyScrollBars does the work on the refresh
 * timer, or earlier when the wheel or EnsureVisible needs current bars. Horizontal positions count
 * pixels across all columns, and vertical positions count pixels of the rows below the fixed band.
 * Scroll messages, the wheel and EnsureVisible all go through ScrollTo, which clamps the position,
 * moves the bar and the layout, ends any edit and repaints.
 */
#include "platform/grid/GridCtrlInternals.h"
#include <algorithm>

namespace {

// The bars the cells need and the room left for the cells beside them.
struct ScrollBarFit
{
    bool bNeedH;
    bool bNeedV;
    int nWidth;
    int nHeight;
};

// nWidth and nHeight are the room with no bars shown; a bar taken for one
// direction can make the other one needed too.
ScrollBarFit FitScrollBars(const CGridLayout& layout, int nWidth, int nHeight)
{
    // Example with 17-pixel bars: content 500 by 300 in room 400 by 310 needs a horizontal bar,
    // leaving height 293. 300 then exceeds that, so a vertical bar is needed too, leaving width
    // 383.
    ScrollBarFit fit = {layout.GetTotalWidth() > nWidth, layout.GetTotalHeight() > nHeight, nWidth, nHeight};
    if (fit.bNeedH)
        fit.nHeight -= ::GetSystemMetrics(SM_CYHSCROLL);
    if (!fit.bNeedV && layout.GetTotalHeight() > fit.nHeight)
        fit.bNeedV = true;
    if (fit.bNeedV)
        fit.nWidth -= ::GetSystemMetrics(SM_CXVSCROLL);
    // This can become true only when a vertical bar was just added, since otherwise the width is
    // the one already tested; no third pass is needed.
    if (!fit.bNeedH && layout.GetTotalWidth() > fit.nWidth) {
        fit.bNeedH = true;
        fit.nHeight -= ::GetSystemMetrics(SM_CYHSCROLL);
    }
    return fit;
}

} // namespace

void CGridCtrl::UpdateScrollBars()
{
    if (!m_hWnd)
        return;
    m_bScrollBarsPending = true;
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
    const ScrollBarFit fit =
        FitScrollBars(m_layout, rcClient.right + ((dwStyle & WS_VSCROLL) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0),
                      rcClient.bottom + ((dwStyle & WS_HSCROLL) ? ::GetSystemMetrics(SM_CYHSCROLL) : 0));

    // Offsets are clamped to the new largest scroll, so content that shrank leaves no blank space
    // past its end.
    const int nScrollWidth = std::max(0, m_layout.GetTotalWidth() - fit.nWidth);
    const int nScrollHeight = std::max(0, m_layout.GetTotalHeight() - fit.nHeight);
    m_layout.SetScroll(std::min(m_layout.GetScrollX(), nScrollWidth), std::min(m_layout.GetScrollY(), nScrollHeight));

    // Showing a bar that is already shown still recalculates the frame: only on change.
    if (fit.bNeedH != ((dwStyle & WS_HSCROLL) != 0))
        ::ShowScrollBar(m_hWnd, SB_HORZ, fit.bNeedH);
    if (fit.bNeedV != ((dwStyle & WS_VSCROLL) != 0))
        ::ShowScrollBar(m_hWnd, SB_VERT, fit.bNeedV);
    SCROLLINFO si = {sizeof si, SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    if (fit.bNeedH) {
        si.nMax = m_layout.GetTotalWidth() - 1;
        si.nPage = static_cast<UINT>(fit.nWidth);
        si.nPos = m_layout.GetScrollX();
        ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    }
    if (fit.bNeedV) {
        si.nMin = 0;
        // Range and page both leave out the fixed band. A total of 1000 with fixed 24 and room 400
        // gives nMax 975 and page 376, so the highest position ScrollTo allows is 975 - 376 + 1 =
        // 600, the same as nScrollHeight.
        si.nMax = m_layout.GetTotalHeight() - m_layout.GetFixedHeight() - 1;
        si.nPage = static_cast<UINT>(std::max(1, fit.nHeight - m_layout.GetFixedHeight()));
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
    ScrollTo(nBar, nPos);
}

// Rows per notch as the user set them for every window; a partial notch of a
// fine wheel is kept until it adds up.
BOOL CGridCtrl::OnMouseWheel(short nDelta)
{
    // Pending bars are applied first, so the WS_VSCROLL test sees the current content; without a
    // vertical bar the wheel message is left unhandled.
    if (m_bScrollBarsPending)
        ApplyScrollBars();
    if (!(::GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_VSCROLL))
        return FALSE;
    m_nWheelDelta += nDelta;
    // Division truncates toward zero, so the remainder keeps its sign: a delta of 200 gives one
    // notch with 80 kept, and -200 gives -1 with -80 kept.
    const int nNotches = m_nWheelDelta / WHEEL_DELTA;
    m_nWheelDelta -= nNotches * WHEEL_DELTA;
    if (nNotches == 0)
        return TRUE;
    UINT nLines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_hWnd, SB_VERT, &si);
    const int nStep = nLines == WHEEL_PAGESCROLL ? static_cast<int>(si.nPage)
                                                 : static_cast<int>(nLines) * DefaultRowHeight();
    ScrollTo(SB_VERT, si.nPos - nNotches * nStep);
    return TRUE;
}

// Brings the cell into the client area below the fixed rows, scrolling as
// little as it takes.
void CGridCtrl::EnsureVisible(CCellID cell)
{
    if (!m_layout.IsValid(cell.row, cell.col))
        return;
    if (m_bScrollBarsPending)
        ApplyScrollBars();
    RECT rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    const RECT rcCell = m_layout.GetCellRect(cell.row, cell.col);
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE));
    if ((dwStyle & WS_VSCROLL) && cell.row >= m_layout.GetFixedRowCount()) {
        const int nTop = m_layout.GetFixedHeight();
        // Scrolling down is capped by the cell's distance below the fixed band, so a cell taller
        // than the view comes in top first.
        if (rcCell.top < nTop)
            ScrollTo(SB_VERT, m_layout.GetScrollY() - (nTop - rcCell.top));
        else if (rcCell.bottom > rcClient.bottom)
            ScrollTo(SB_VERT, m_layout.GetScrollY() + std::min(rcCell.bottom - rcClient.bottom, rcCell.top - nTop));
    }
    if (dwStyle & WS_HSCROLL) {
        if (rcCell.left < 0)
            ScrollTo(SB_HORZ, m_layout.GetScrollX() + rcCell.left);
        else if (rcCell.right > rcClient.right)
            ScrollTo(SB_HORZ, m_layout.GetScrollX() + std::min(rcCell.right - rcClient.right, rcCell.left));
    }
}

void CGridCtrl::ScrollTo(int nBar, int nPos)
{
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_hWnd, nBar, &si);
    // The upper bound is applied first, so when the page is larger than the range the result is
    // nMin.
    nPos = std::max(si.nMin, std::min(nPos, si.nMax - static_cast<int>(si.nPage) + 1));
    ::SetScrollPos(m_hWnd, nBar, nPos, TRUE);
    if (nBar == SB_VERT)
        m_layout.SetScroll(m_layout.GetScrollX(), nPos);
    else
        m_layout.SetScroll(nPos, m_layout.GetScrollY());
    EndEditing();
    Repaint();
}
