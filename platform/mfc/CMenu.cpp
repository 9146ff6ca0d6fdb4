/*
 * Wraps a menu handle that the object either owns or only views. Owned menus are destroyed when
 * Attach replaces them or when the object goes; views are never destroyed. FromHandle hands out
 * views, and popup tracking runs on the owner window's thread.
 */
#include "platform/mfc/CMenu.h"
#include "platform/mfc/AfxHandleViews.h"
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/CWnd.h"

CMenu::~CMenu()
{
    if (!m_bView)
        DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    // The table of views is never freed, and it checks each handle with ::IsMenu.
    static auto* s_views = new AfxHandleViews<CMenu, HMENU>([](HMENU h) { return ::IsMenu(h) != FALSE; });
    return s_views->Get(hMenu);
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (!hMenu)
        return FALSE;
    // Destroys any menu this object already owns before the new handle takes its place.
    if (!m_bView)
        DestroyMenu();
    m_hMenu = hMenu;
    m_bView = false;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return Attach(::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)));
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu || m_bView)
        return FALSE;
    return ::DestroyMenu(Detach());
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT prcIgnored)
{
    (void)prcIgnored;
    // Without an owner window that has a handle, there is nowhere to send the chosen command, so
    // no menu is shown.
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    HMENU hMenu = m_hMenu;
    return pWnd->OnWindowThread([&] {
        return ::TrackPopupMenu(hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), nullptr);
    });
}
