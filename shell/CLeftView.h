#pragma once
#include "platform/mfc/CView.h"
#include "widgets/CNavButton.h"

// The navigation pane: four buttons under two drawn headings. A press tells
// every page which button is selected and shows the button's page.
class CLeftView : public CView
{
    DECLARE_DYNCREATE(CLeftView)
public:
    CLeftView();

    void ClearButtonSelection();

    int m_nSelectedButton;
    // Indexed by button id; element 0 is never created.
    CNavButton m_arrButtons[5];

protected:
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnNavButton(UINT nId);
    DECLARE_MESSAGE_MAP()
};

extern CLeftView* g_pLeftView;
extern int g_bFirstPaintDone;
