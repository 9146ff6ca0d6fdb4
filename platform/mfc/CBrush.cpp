/*
 * Gives a brush handle a shared, non-owning CBrush view from a process-wide cache.
 */
#include "platform/mfc/CBrush.h"
#include "platform/mfc/AfxHandleViews.h"

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    static auto* s_views = new AfxHandleViews<CBrush, HGDIOBJ>(AfxIsLiveGdiObject);
    return s_views->Get(hBrush);
}
