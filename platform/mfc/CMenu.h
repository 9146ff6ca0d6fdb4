#pragma once
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"
#include <windows.h>

class CWnd;

// Owns a menu and destroys it, unless detached first (a bar menu belongs to its
// window) or it is only a view (FromHandle, GetSubMenu).
class CMenu : public CObject
{
public:
    CMenu() = default;
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    static CMenu* FromHandle(HMENU hMenu);
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }

    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    // From the current resource module.
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();

    CMenu* GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
    // Tracked on the owner's thread; the chosen command goes to the owner.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT prcIgnored = nullptr);

    // For AfxHandleViews.
    void AttachView(HMENU hMenu) { m_hMenu = hMenu; m_bView = true; }
    void DetachView() { m_hMenu = nullptr; }

    HMENU m_hMenu = nullptr;

private:
    bool m_bView = false;
};
