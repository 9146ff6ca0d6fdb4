#pragma once
#include "platform/mfc/CWnd.h"
#include <commctrl.h>

// Control-bar styles the frame's status bar is created with.
const DWORD CBRS_ALIGN_BOTTOM = 0x00008000;
const DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;

// The status bar at the bottom of the frame; pane 0 carries the frame's messages.
class CStatusBar : public CWnd
{
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = 59393);
    // One pane per id: ID_SEPARATOR (0) is a stretching message pane, other ids
    // show their string.
    BOOL SetIndicators(const UINT* pIDArray, int nIDCount);
    BOOL SetPaneText(int nIndex, LPCSTR pszNewText, BOOL bUpdate = TRUE);
};
