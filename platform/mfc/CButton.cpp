/*
 * Creates buttons as child windows of the BUTTON class. For owner-drawn buttons, it turns a
 * WM_DRAWITEM that the parent passes back into a call to DrawItem.
 */
#include "platform/mfc/CButton.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCSTR pszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, "BUTTON", pszCaption, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CButton::OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (nMsg != WM_DRAWITEM)
        return CWnd::OnChildNotify(nMsg, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}
