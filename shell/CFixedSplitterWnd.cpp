/*
 * Adjusts the framework splitter: fixed 5-pixel bars and gaps with 1-pixel borders set at
 * construction, borders drawn flat in the shell colour, no background erase, and drag limits
 * applied after the base class has computed its tracking rectangle. SetTrackLimits must therefore
 * run before a drag starts.
 */
#include "shell/CFixedSplitterWnd.h"

namespace {
const COLORREF kShellBackground = RGB(244, 244, 244);
}

BEGIN_MESSAGE_MAP(CFixedSplitterWnd, CSplitterWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CFixedSplitterWnd::CFixedSplitterWnd()
    : m_nTrackLow(0), m_nTrackHigh(0)
{
    m_cxSplitter = m_cySplitter = 5;
    m_cxSplitterGap = m_cySplitterGap = 5;
    m_cxBorder = m_cyBorder = 1;
    m_cxBorderShare = m_cyBorderShare = 0;
}

void CFixedSplitterWnd::SetTrackLimits(int nLow, int nHigh)
{
    m_nTrackLow = nLow;
    m_nTrackHigh = nHigh;
}

void CFixedSplitterWnd::RecalcLayout()
{
    CSplitterWnd::RecalcLayout();
}

void CFixedSplitterWnd::StartTracking(int ht)
{
    CSplitterWnd::StartTracking(ht);
    // A low limit pushes the left edge of the drag range in by that many pixels, and a high limit
    // of 0 keeps the base right edge; with the frame's 160 and 160 the range collapses onto the
    // navigation width.
    if (ht >= hSplitterBar1 && ht <= hSplitterBar15) {
        // a divider between columns
        m_rectLimit.left += m_nTrackLow;
        if (m_nTrackHigh != 0)
            m_rectLimit.right = m_nTrackHigh;
    } else if (ht >= vSplitterBar1 && ht <= vSplitterBar15) {
        // Row dividers get the same treatment on the top and bottom edges.
        m_rectLimit.top += m_nTrackLow;
        if (m_nTrackHigh != 0)
            m_rectLimit.bottom = m_nTrackHigh;
    }
}

void CFixedSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    if (pDC && nType == splitBorder) {
        pDC->Draw3dRect(rect, kShellBackground, kShellBackground);
        return;
    }
    CSplitterWnd::OnDrawSplitter(pDC, nType, rect);
}

// Reports the background as erased without painting anything.
BOOL CFixedSplitterWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
