#pragma once
#include "platform/mfc/CWnd.h"

// A scroll bar control; scroll messages name it when they come from one.
class CScrollBar : public CWnd
{
public:
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
};
