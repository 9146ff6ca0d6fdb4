/*
 * A RECT with helpers that edit the four edges in place and call the Win32 rectangle functions.
 */
#pragma once
#include "platform/mfc/CPoint.h"
#include "platform/mfc/CSize.h"
#include <windows.h>

class CRect : public RECT
{
public:
    CRect() { SetRectEmpty(); }
    CRect(int l, int t, int r, int b) { SetRect(l, t, r, b); }
    CRect(const RECT& rc) { CopyRect(&rc); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    /* Width and height are not normalised, so a rectangle whose right edge lies left of its left
       edge gives a negative width. */
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    /* Win32's test counts the left and top edges as inside and the right and bottom edges as
       outside. */
    BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(const RECT* prc) { SetRect(prc->left, prc->top, prc->right, prc->bottom); }
    /* Moves each edge outward by the amounts given; (10,10,20,20) inflated by 2,3 becomes
       (8,7,22,23). */
    void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }

    bool operator==(const RECT& rc) const { return ::EqualRect(this, &rc) != FALSE; }
    CRect& operator=(const RECT& rc) { CopyRect(&rc); return *this; }
};
