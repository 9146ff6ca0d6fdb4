/*
 * Creates a window of the system STATIC class, always adding WS_CHILD to the given style.
 */
#include "platform/mfc/CStatic.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCSTR pszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, "STATIC", pszText, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}
