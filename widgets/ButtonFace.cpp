/*
 * Drawing shared by the owner-drawn buttons: the system push-button frame with the content
 * rectangle it leaves, a fill in two vertical gradient halves, and a transparent centred caption.
 * Vertex turns a COLORREF into the 16-bit channels that GradientFill takes.
 */
#include "widgets/ButtonFace.h"

namespace {

TRIVERTEX Vertex(LONG x, LONG y, COLORREF colour)
{
    TRIVERTEX vertex = {};
    vertex.x = x;
    vertex.y = y;
    // TRIVERTEX channels are 16 bits and a COLORREF channel is 8, so the byte moves into the high
    // byte: 0xFF becomes 0xFF00.
    vertex.Red = static_cast<COLOR16>(GetRValue(colour) << 8);
    vertex.Green = static_cast<COLOR16>(GetGValue(colour) << 8);
    vertex.Blue = static_cast<COLOR16>(GetBValue(colour) << 8);
    return vertex;
}

} // namespace

CRect DrawButtonFrame(CDC* pDC, const CRect& rectItem, CSize sizeEdge, bool bToggle, bool bPressed)
{
    CRect rectContent = rectItem;
    // With a 2 by 2 edge, item (0,0,50,20) gives content (2,2,48,18); pressed, the content moves
    // to (4,4,50,20).
    rectContent.DeflateRect(sizeEdge.cx, sizeEdge.cy);
    UINT nFrameState = DFCS_BUTTONPUSH;
    if (bPressed) {
        nFrameState |= bToggle ? DFCS_CHECKED : DFCS_PUSHED;
        rectContent.OffsetRect(sizeEdge.cx, sizeEdge.cy);
    }
    CRect rectFrame = rectItem;
    pDC->DrawFrameControl(&rectFrame, DFC_BUTTON, nFrameState);
    return rectContent;
}

void FillSplitGradient(CDC* pDC, const CRect& rect, COLORREF clrOuter, COLORREF clrMiddle)
{
    // For top 0 and bottom 21 the halves meet at y 10.
    const LONG yCentre = (rect.top + rect.bottom) / 2;
    TRIVERTEX vertices[] = {
        Vertex(rect.left, rect.top, clrOuter),
        Vertex(rect.right, yCentre, clrMiddle),
        Vertex(rect.left, yCentre, clrMiddle),
        Vertex(rect.right, rect.bottom, clrOuter),
    };
    // Vertices 0 and 1 span the top half and 2 and 3 the bottom half. With GRADIENT_FILL_RECT_V
    // each half blends from its top vertex's colour down to its bottom vertex's colour.
    GRADIENT_RECT halves[] = { { 0, 1 }, { 2, 3 } };
    pDC->GradientFill(vertices, 4, halves, 2, GRADIENT_FILL_RECT_V);
}

void DrawButtonCaption(CDC* pDC, const CString& strText, CRect rect, COLORREF clrText)
{
    pDC->SetTextColor(clrText);
    // The previous mode is put back so later drawing on the same DC is unaffected.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
}
