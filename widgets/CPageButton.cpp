/*
 * Paints a page button off screen: the system frame, a flat face on toggle buttons, a bitmap whose
 * key-coloured pixels stay transparent, and a white caption. SetContent loads the bitmap once and
 * builds a grey copy of it pixel by pixel, which DrawItem uses while the button is disabled. On a
 * toggle button the pressed look follows m_bPressed, which the mouse handlers set on press and
 * clear on release.
 */
#include "widgets/CPageButton.h"
#include "widgets/ButtonFace.h"
#include "platform/mfc/CClientDC.h"

namespace {

const COLORREF kFace = RGB(72, 86, 89);
const COLORREF kTransparentKey = RGB(192, 192, 192);

} // namespace

BEGIN_MESSAGE_MAP(CPageButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPageButton::CPageButton()
    : m_bContentSet(0), m_nBitmapWidth(0), m_nBitmapHeight(0),
      m_sizeEdge(::GetSystemMetrics(SM_CXEDGE) - 1, ::GetSystemMetrics(SM_CYEDGE) - 1),
      m_bToggle(0), m_bPressed(0)
{
}

// If bTakeWindowText is set, the window text replaces pszCaption.
BOOL CPageButton::SetContent(UINT nBitmapId, LPCSTR pszCaption, BYTE bTakeWindowText)
{
    if (pszCaption)
        m_strCaption = pszCaption;
    if (bTakeWindowText)
        GetWindowText(m_strCaption);
    // The first bitmap stays; later calls only change the caption.
    if (nBitmapId != 0 && m_bContentSet == 0) {
        // If loading fails, the width and height stay zero, and no bitmap is drawn.
        if (m_bmpNormal.LoadBitmap(nBitmapId)) {
            BITMAP info = {};
            m_bmpNormal.GetBitmap(&info);
            m_nBitmapWidth = info.bmWidth;
            m_nBitmapHeight = info.bmHeight;
        }
    }
    MakeDisabledBitmap();
    // This is set even when no bitmap id was given, so a bitmap id passed on a later call is never
    // loaded.
    m_bContentSet = 1;
    return TRUE;
}

void CPageButton::SetToggle(BYTE bToggle)
{
    m_bToggle = bToggle;
}

void CPageButton::SetPressed(int bPressed, int bRedraw)
{
    if (!m_bToggle)
        return;
    m_bPressed = bPressed ? 1 : 0;
    if (bRedraw && m_hWnd)
        Invalidate(TRUE);
}

COLORREF CPageButton::DisabledPixel(COLORREF colour)
{
    // The weights are 3:6:1 for red, green and blue. The transparent key RGB(192,192,192) gives
    // (576+1152+192)/10 = 192, so it keeps its colour and stays transparent. Black gives 0, which
    // is below 80, so it becomes the system grey-text colour.
    const int nGrey = (3 * GetRValue(colour) + 6 * GetGValue(colour) + GetBValue(colour)) / 10;
    return nGrey >= 80 ? RGB(nGrey, nGrey, nGrey) : ::GetSysColor(COLOR_GRAYTEXT);
}

void CPageButton::MakeDisabledBitmap()
{
    if (m_nBitmapWidth <= 0 || m_nBitmapHeight <= 0)
        return;
    // Before the window exists, the DC is taken without a window, which gives the screen's DC.
    CClientDC dcButton(m_hWnd ? this : nullptr);
    m_bmpDisabled.DeleteObject();
    m_bmpDisabled.CreateCompatibleBitmap(&dcButton, m_nBitmapWidth, m_nBitmapHeight);

    CDC dcNormal, dcDisabled;
    dcNormal.CreateCompatibleDC(&dcButton);
    dcDisabled.CreateCompatibleDC(&dcButton);
    CBitmap* pOldNormal = dcNormal.SelectObject(&m_bmpNormal);
    CBitmap* pOldDisabled = dcDisabled.SelectObject(&m_bmpDisabled);
    for (int x = 0; x < m_nBitmapWidth; ++x) {
        for (int y = 0; y < m_nBitmapHeight; ++y)
            dcDisabled.SetPixel(x, y, DisabledPixel(dcNormal.GetPixel(x, y)));
    }
    // Both bitmaps are taken back out of the temporary DCs so that DrawItem can later select them
    // into its own DC.
    dcDisabled.SelectObject(pOldDisabled);
    dcNormal.SelectObject(pOldNormal);
}

void CPageButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rectItem(lpDrawItemStruct->rcItem);
    const UINT nState = lpDrawItemStruct->itemState;

    m_bmpBuffer.DeleteObject();
    m_bmpBuffer.CreateCompatibleBitmap(pDC, rectItem.Width(), rectItem.Height());
    CDC dcBuffer;
    dcBuffer.CreateCompatibleDC(pDC);
    CBitmap* pOldBuffer = dcBuffer.SelectObject(&m_bmpBuffer);

    const bool bPressed = m_bToggle ? m_bPressed == 1 : (nState & ODS_SELECTED) != 0;
    CRect rectContent = DrawButtonFrame(&dcBuffer, rectItem, m_sizeEdge, m_bToggle != 0, bPressed);

    if (m_bToggle) {
        CRect rectFace = rectItem;
        rectFace.DeflateRect(m_sizeEdge.cx, m_sizeEdge.cy);
        FillFace(&dcBuffer, rectFace);
    }

    // This centres the bitmap vertically: a content height of 24 and a bitmap height of 16 give an
    // offset of 4.
    const int nOffsetY = (rectContent.Height() - m_nBitmapHeight) >> 1;
    // With a caption the bitmap sits at the left edge; without one it is centred, so a width of 40
    // and a bitmap of 16 move it 12 to the right.
    if (!m_strCaption.IsEmpty())
        rectContent.left += 1;
    else
        rectContent.left += (rectContent.Width() - m_nBitmapWidth) >> 1;
    CBitmap& bitmap = (nState & ODS_DISABLED) ? m_bmpDisabled : m_bmpNormal;
    if (bitmap.GetSafeHandle() && m_nBitmapWidth > 0) {
        CDC dcBitmap;
        dcBitmap.CreateCompatibleDC(pDC);
        CBitmap* pOldBitmap = dcBitmap.SelectObject(&bitmap);
        dcBuffer.TransparentBlt(rectContent.left, rectContent.top + nOffsetY, m_nBitmapWidth,
                                m_nBitmapHeight, &dcBitmap, 0, 0, m_nBitmapWidth, m_nBitmapHeight,
                                kTransparentKey);
        dcBitmap.SelectObject(pOldBitmap);
    }

    if (!m_strCaption.IsEmpty())
        DrawButtonCaption(&dcBuffer, m_strCaption, rectContent, RGB(255, 255, 255));

    pDC->BitBlt(0, 0, rectItem.Width(), rectItem.Height(), &dcBuffer, 0, 0, SRCCOPY);
    dcBuffer.SelectObject(pOldBuffer);
}

// One flat colour, drawn as two gradient halves that meet at the centre.
void CPageButton::FillFace(CDC* pDC, const CRect& rect)
{
    FillSplitGradient(pDC, rect, kFace, kFace);
}

BOOL CPageButton::PreTranslateMessage(MSG* pMsg)
{
    // The second click of a double click is a click of its own.
    if (pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd == m_hWnd)
        pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

void CPageButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Only a toggle button reacts, through SetPressed, and it looks pressed while the mouse button
    // is held down.
    SetPressed(1, 1);
    CButton::OnLButtonDown(nFlags, point);
}

void CPageButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    SetPressed(0, 1);
    CButton::OnLButtonUp(nFlags, point);
}

// Erasing is skipped because DrawItem's BitBlt covers the whole item.
BOOL CPageButton::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
