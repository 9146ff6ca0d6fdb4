/*
 * Declares a static-text child window whose creation always forces the WS_CHILD style.
 */
#pragma once
#include "platform/mfc/CWnd.h"

class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(LPCSTR pszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
};
