/*
 * Hands out a font wrapper for a handle from a registry created on first call, which checks
 * handles with AfxIsLiveGdiObject.
 */
#include "platform/mfc/CFont.h"
#include "platform/mfc/AfxHandleViews.h"

CFont* CFont::FromHandle(HFONT hFont)
{
    static auto* s_views = new AfxHandleViews<CFont, HGDIOBJ>(AfxIsLiveGdiObject);
    return s_views->Get(hFont);
}
