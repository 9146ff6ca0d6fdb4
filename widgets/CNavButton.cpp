/*
 * Paints a navigation button off screen and copies it to the screen in one step: a frame, a
 * gradient face on toggle buttons, and a caption. A toggle button looks pressed according to its
 * selection. A push button looks pressed according to the mouse state. Moving the mouse over the
 * button switches the outer gradient colour to the hover colour and asks Windows to report when
 * the pointer leaves, which switches the colour back.
 */
#include "widgets/CNavButton.h"
#include "widgets/ButtonFace.h"

namespace {

const COLORREF kMiddle = RGB(209, 230, 160);
const COLORREF kOuter = RGB(215, 230, 160);
const COLORREF kOuterHover = RGB(244, 244, 244);

} // namespace

BEGIN_MESSAGE_MAP(CNavButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

CNavButton::CNavButton()
    : m_bHover(0), m_clrMiddle(kMiddle), m_clrOuter(kOuter),
      m_sizeEdge(::GetSystemMetrics(SM_CXEDGE) - 1, ::GetSystemMetrics(SM_CYEDGE) - 1),
      m_bToggle(0), m_nSelected(0)
{
}

// pszText is stored first, so if bTakeWindowText is set the window's own text replaces it.
void CNavButton::SetContent(LPCSTR pszText, BOOL bTakeWindowText)
{
    if (pszText)
        m_strText = pszText;
    if (bTakeWindowText)
        GetWindowText(m_strText);
}

void CNavButton::SetToggle(BOOL bToggle)
{
    m_bToggle = bToggle ? 1 : 0;
}

void CNavButton::SetSelected(BOOL bSelected, BOOL bRedraw)
{
    // A push button ignores the selection, because DrawItem reads m_nSelected only for toggle
    // buttons.
    if (!m_bToggle)
        return;
    m_nSelected = bSelected ? 1 : 0;
    if (bRedraw && m_hWnd)
        Invalidate(TRUE);
}

void CNavButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rectItem(lpDrawItemStruct->rcItem);
    const UINT nState = lpDrawItemStruct->itemState;

    // The back bitmap is rebuilt on every paint so it always matches the item's current size.
    m_bmpBack.DeleteObject();
    m_bmpBack.CreateCompatibleBitmap(pDC, rectItem.Width(), rectItem.Height());
    CDC dcBack;
    dcBack.CreateCompatibleDC(pDC);
    CBitmap* pOldBitmap = dcBack.SelectObject(&m_bmpBack);

    const bool bPressed = m_bToggle ? m_nSelected == 1 : (nState & ODS_SELECTED) != 0;
    const CRect rectText = DrawButtonFrame(&dcBack, rectItem, m_sizeEdge, m_bToggle != 0, bPressed);

    // Only toggle buttons get the gradient face, so the hover colour shows only on them.
    if (m_bToggle) {
        CRect rectFace = rectItem;
        rectFace.DeflateRect(m_sizeEdge.cx, m_sizeEdge.cy);
        DrawGradient(&dcBack, rectFace);
    }

    if (!m_strText.IsEmpty()) {
        const COLORREF clrText = (nState & ODS_DISABLED) ? ::GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
        DrawButtonCaption(&dcBack, m_strText, rectText, clrText);
    }

    pDC->BitBlt(0, 0, rectItem.Width(), rectItem.Height(), &dcBack, 0, 0, SRCCOPY);
    dcBack.SelectObject(pOldBitmap);
}

// Outer colour at the top and bottom, the middle colour at the centre line.
void CNavButton::DrawGradient(CDC* pDC, const CRect& rect)
{
    FillSplitGradient(pDC, rect, m_clrOuter, m_clrMiddle);
}

BOOL CNavButton::PreTranslateMessage(MSG* pMsg)
{
    // A double click is two presses.
    if (pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd == m_hWnd)
        pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

// Returning TRUE skips erasing the background, because DrawItem's BitBlt covers the whole item and
// erasing first would only cause flicker.
BOOL CNavButton::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CNavButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    // Leave tracking ends after each WM_MOUSELEAVE, so the first move after the pointer comes back
    // requests it again; m_bHover limits this to one request per visit.
    if (!m_bHover) {
        m_clrOuter = kOuterHover;
        m_bHover = 1;
        TRACKMOUSEEVENT track = {};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        ::TrackMouseEvent(&track);
    }
    Invalidate(TRUE);
}

LRESULT CNavButton::OnMouseLeave(WPARAM, LPARAM)
{
    m_bHover = 0;
    m_clrOuter = kOuter;
    Invalidate(TRUE);
    return 0;
}
