/*
 * Hands out pen views, accepting only live GDI objects.
 */
#include "platform/mfc/CPen.h"
#include "platform/mfc/AfxHandleViews.h"

CPen* CPen::FromHandle(HPEN hPen)
{
    static auto* s_views = new AfxHandleViews<CPen, HGDIOBJ>(AfxIsLiveGdiObject);
    return s_views->Get(hPen);
}
