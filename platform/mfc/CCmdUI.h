#pragma once
#include <windows.h>

class CCmdTarget;
class CMenu;
class CWnd;

// One menu item (or other user-interface element) asking whether its command
// is enabled or checked right now.
class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);

    // Asks pTarget's handlers; without one, an item is enabled exactly when
    // some target handles its command (when bDisableIfNoHandler).
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;      // the menu holding the item
    CMenu* m_pSubMenu = nullptr;   // set when the item opens a submenu
    CWnd* m_pOther = nullptr;      // a control instead of a menu item
    BOOL m_bEnableChanged = FALSE;
};
