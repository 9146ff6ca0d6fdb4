#pragma once
#include "platform/mfc/CSplitterWnd.h"

// The frame's splitter: thin flat borders in the shell's background colour,
// and a divider that a drag cannot move away from the navigation pane's width.
class CFixedSplitterWnd : public CSplitterWnd
{
public:
    CFixedSplitterWnd();

    void SetTrackLimits(int nLow, int nHigh);

    void RecalcLayout() override;

protected:
    void StartTracking(int ht) override;
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override;
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

public:
    int m_nTrackLow;
    int m_nTrackHigh;
};
