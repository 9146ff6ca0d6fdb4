/*
 * Holds a device-context handle that the object either owns, when made by CreateCompatibleDC, or
 * only borrows, when it came through Attach. Every path that installs a new handle first runs
 * DeleteDC, and DeleteDC releases only an owned handle. FromHandle hands out wrapper objects
 * through one process-wide AfxHandleViews registry, created on first use. The drawing members pass
 * their arguments straight to GDI on m_hDC.
 */
#include "platform/mfc/CDC.h"
#include "platform/mfc/AfxHandleViews.h"

CDC::~CDC()
{
    DeleteDC();
}

BOOL CDC::Attach(HDC hDC)
{
    if (!hDC)
        return FALSE;
    // The old handle is released before the new one replaces it, so an owned DC is not leaked by
    // attaching another.
    DeleteDC();
    m_hDC = hDC;
    m_bOwnsDC = false;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    m_bOwnsDC = false;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A null pDC makes a memory DC compatible with the screen.
    HDC hDC = ::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr);
    if (!hDC)
        return FALSE;
    DeleteDC();
    m_hDC = hDC;
    m_bOwnsDC = true;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Ownership is read before Detach clears it. Only an owned DC goes to ::DeleteDC; a borrowed
    // one is simply dropped and reported as a success.
    const bool bOwned = m_bOwnsDC;
    HDC hDC = Detach();
    return bOwned ? ::DeleteDC(hDC) : TRUE;
}

CDC* CDC::FromHandle(HDC hDC)
{
    // The registry is allocated once on first call and not deleted here. Its lambda treats a
    // handle as live when GetObjectType recognises it.
    static auto* s_views = new AfxHandleViews<CDC, HDC>([](HDC h) { return ::GetObjectType(h) != 0; });
    return s_views->Get(hDC);
}

HGDIOBJ CDC::Select(HGDIOBJ hObject)
{
    // A null object is not selected, so SelectObject(nullptr) leaves the DC untouched and returns
    // null.
    return hObject ? ::SelectObject(m_hDC, hObject) : nullptr;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // The pen that was selected before comes back wrapped by CPen::FromHandle, so the caller can
    // select it back afterwards.
    return CPen::FromHandle(static_cast<HPEN>(Select(pPen ? pPen->m_hObject : nullptr)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(Select(pBitmap ? pBitmap->m_hObject : nullptr)));
}

CPoint CDC::MoveTo(int x, int y)
{
    // Receives the old current position, which MoveTo returns.
    POINT old = {};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

void CDC::FillSolidRect(LPCRECT prc, COLORREF cr)
{
    ::SetBkColor(m_hDC, cr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, prc, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF cr)
{
    const CRect rc(x, y, x + cx, y + cy);
    FillSolidRect(&rc, cr);
}

void CDC::Draw3dRect(LPCRECT prc, COLORREF crTopLeft, COLORREF crBottomRight)
{
    Draw3dRect(prc->left, prc->top, prc->right - prc->left, prc->bottom - prc->top, crTopLeft, crBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight)
{
    // Draws four one-pixel strips. The top and left strips stop one pixel short, so their corners
    // go to the other colour. Negative sizes make the right and bottom strips reach back from x+cx
    // and y+cy. Example for a 10x5 rectangle at the origin: top is row 0, columns 0–8; left is
    // column 0, rows 0–3; right is column 9, rows 0–4; bottom is row 4, columns 0–9.
    FillSolidRect(x, y, cx - 1, 1, crTopLeft);
    FillSolidRect(x, y, 1, cy - 1, crTopLeft);
    FillSolidRect(x + cx, y, -1, cy, crBottomRight);
    FillSolidRect(x, y + cy, cx, -1, crBottomRight);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A null pSrcDC passes no source DC, which suits raster operations that read no source, such
    // as BLACKNESS.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

BOOL CDC::TransparentBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                         int nSrcHeight, UINT crTransparent)
{
    // pSrcDC is dereferenced here, so this call needs a source DC.
    return ::TransparentBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth, nSrcHeight,
                            crTransparent);
}

BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode)
{
    return ::GradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
}

CSize CDC::GetTextExtent(LPCSTR pszText, int nCount) const
{
    SIZE size = {};
    ::GetTextExtentPoint32A(m_hDC, pszText, nCount, &size);
    return CSize(size);
}
