/*
 * Picks a modal window's owner from the parent's root window, or else the main window. It then
 * switches to that window's last active popup, when that popup is visible and belongs to this
 * thread.
 */
#include "platform/mfc/AfxOwner.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"

HWND AfxGetModalOwner(HWND hParent)
{
    HWND hOwner = hParent ? ::GetAncestor(hParent, GA_ROOT) : nullptr;
    if (!hOwner) {
        CWinApp* pApp = AfxGetApp();
        hOwner = pApp ? pApp->m_pMainWnd.GetSafeHwnd() : nullptr;
    }
    if (!hOwner || !::IsWindow(hOwner))
        return nullptr;
    HWND hPopup = ::GetLastActivePopup(hOwner);
    if (hPopup && hPopup != hOwner && ::IsWindowVisible(hPopup) &&
        ::GetWindowThreadProcessId(hPopup, nullptr) == ::GetCurrentThreadId())
        hOwner = hPopup;
    return hOwner;
}
