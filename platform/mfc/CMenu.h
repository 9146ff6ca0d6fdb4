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
    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    // From the current resource module.
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();

    CMenu* GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
    int GetMenuString(UINT nIDItem, CString& str, UINT nFlags) const;
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR pszNewItem = nullptr)
    {
        return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, pszNewItem);
    }
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR pszNewItem = nullptr)
    {
        return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, pszNewItem);
    }
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR pszNewItem = nullptr)
    {
        return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, pszNewItem);
    }
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
    BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
    BOOL GetMenuItemInfo(UINT nItem, LPMENUITEMINFOA pInfo, BOOL bByPos = FALSE) const
    {
        return ::GetMenuItemInfoA(m_hMenu, nItem, bByPos, pInfo);
    }
    BOOL SetMenuItemInfo(UINT nItem, LPMENUITEMINFOA pInfo, BOOL bByPos = FALSE)
    {
        return ::SetMenuItemInfoA(m_hMenu, nItem, bByPos, pInfo);
    }
    BOOL SetMenuInfo(LPCMENUINFO pInfo) { return ::SetMenuInfo(m_hMenu, pInfo); }
    BOOL GetMenuInfo(LPMENUINFO pInfo) const { return ::GetMenuInfo(m_hMenu, pInfo); }
    // Tracked on the owner's thread; the chosen command goes to the owner.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT prcIgnored = nullptr);

    // For AfxHandleViews.
    void AttachView(HMENU hMenu) { m_hMenu = hMenu; m_bView = true; }
    void DetachView() { m_hMenu = nullptr; }

    HMENU m_hMenu = nullptr;

private:
    bool m_bView = false;
};
