#pragma once
#include "platform/mfc/CWnd.h"

class CCmdUI;
class CDocument;
class CFrameWnd;

// A pane of the frame showing the document. Views are created by run-time
// class and delete themselves when their window is gone; a view that never
// gets a window is an ordinary object.
class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnDraw(CDC* pDC) { (void)pDC; }
    // The frame's first update; the base runs OnUpdate.
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

protected:
    int OnCreate(LPCREATESTRUCTA pcs);
    void OnPaint();
    void OnNextPane(UINT nID);
    void OnUpdateNextPane(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
