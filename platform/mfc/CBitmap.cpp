/*
 * Wraps bitmaps that are loaded from the resource module or made compatible with a DC. FromHandle
 * hands out one shared, non-owning view for each handle.
 */
#include "platform/mfc/CBitmap.h"
#include "platform/mfc/AfxHandleViews.h"
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/CDC.h"

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    // The cache is never deleted, so its destructor never runs and its views stay attached through
    // exit.
    static auto* s_views = new AfxHandleViews<CBitmap, HGDIOBJ>(AfxIsLiveGdiObject);
    return s_views->Get(hBitmap);
}
