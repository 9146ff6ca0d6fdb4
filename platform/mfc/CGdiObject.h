#pragma once
#include "platform/mfc/CObject.h"
#include <windows.h>

// Owns one GDI object and deletes it on destruction, unless it is only a view
// of a handle that belongs to someone else (FromHandle, SelectObject results).
class CGdiObject : public CObject
{
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int nCount, LPVOID pObject) const { return ::GetObjectA(m_hObject, nCount, pObject); }

    // For AfxHandleViews.
    void AttachView(HGDIOBJ hObject) { m_hObject = hObject; m_bView = true; }
    void DetachView() { m_hObject = nullptr; }

    HGDIOBJ m_hObject = nullptr;

private:
    bool m_bView = false;
};
