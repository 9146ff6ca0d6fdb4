/*
 * Keeps the process-wide count of handle views, and tests whether a GDI handle still exists:
 * GetObjectType returns 0 once it is gone.
 */
#include "platform/mfc/AfxHandleViews.h"
#include <windows.h>

std::atomic<size_t>& AfxHandleViewCount()
{
    static std::atomic<size_t> s_nViews{0};
    return s_nViews;
}

bool AfxIsLiveGdiObject(void* hObject)
{
    return ::GetObjectType(static_cast<HGDIOBJ>(hObject)) != 0;
}
