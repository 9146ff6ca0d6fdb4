/*
 * Deletes the GDI handle only when it is owned; a handle held as a view is never deleted.
 */
#include "platform/mfc/CGdiObject.h"

CGdiObject::~CGdiObject()
{
    if (!m_bView)
        DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A null handle is refused, and the handle already owned is kept.
    if (!hObject)
        return FALSE;
    DeleteObject();
    m_hObject = hObject;
    m_bView = false;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject || m_bView)
        return FALSE;
    return ::DeleteObject(Detach());
}
