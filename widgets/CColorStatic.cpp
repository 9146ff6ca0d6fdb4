/*
 * A static control that answers its own reflected WM_CTLCOLOR. It sets the DC's background and
 * text colours and returns a solid brush in the background colour, which SetBkColor rebuilds.
 */
#include "widgets/CColorStatic.h"

BEGIN_MESSAGE_MAP(CColorStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CColorStatic::CColorStatic()
    : m_crBkColor(::GetSysColor(COLOR_BTNFACE)), m_crTextColor(RGB(0, 0, 0))
{
    m_brush.CreateSolidBrush(m_crBkColor);
}

void CColorStatic::SetBkColor(COLORREF crColor)
{
    m_crBkColor = crColor;
    // The CBrush holds one handle, so the old brush is deleted before a new one is created in it.
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(m_crBkColor);
    // Before the window exists only the colour and brush change; they take effect when it is first
    // drawn.
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

HBRUSH CColorStatic::CtlColor(CDC* pDC, UINT)
{
    pDC->SetBkColor(m_crBkColor);
    pDC->SetTextColor(m_crTextColor);
    // m_crTextColor has no setter here; a change to it shows at the next repaint.
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}
