/*
 * Implements the base view. It registers itself with the document named in its create context,
 * paints by handing a paint DC to OnDraw, routes unhandled commands to its document, and moves
 * focus between splitter panes. It unregisters from the document when destroyed and deletes itself
 * once its window is gone, so a view with a window must be heap-allocated.
 */
#include "platform/mfc/CView.h"
#include "platform/mfc/CCmdUI.h"
#include "platform/mfc/CCreateContext.h"
#include "platform/mfc/CDocument.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/mfc/CSplitterWnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_COMMAND_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnNextPane)
    ON_UPDATE_COMMAND_UI_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnUpdateNextPane)
END_MESSAGE_MAP()

CView::~CView()
{
    // Removing itself keeps the document from holding a pointer to a destroyed view.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd; hWnd = ::GetParent(hWnd)) {
        // Only windows that own a permanent CWnd object are checked, so ancestors without one are
        // passed over.
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pWnd);
    }
    return nullptr;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    (void)pSender;
    (void)lHint;
    (void)pHint;
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    (void)pActivateView;
    (void)pDeactiveView;
    // Focus is taken only when it is not already in the view or one of its children, so activation
    // does not pull focus away from a child control.
    if (bActivate && m_hWnd && ::GetFocus() != m_hWnd && !::IsChild(m_hWnd, ::GetFocus()))
        SetFocus();
}

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs)
{
    // A default class is registered only when none was set: it uses double-clicks, the arrow
    // cursor and the system window colour as background.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // Clipping siblings keeps the view from painting over neighbouring panes.
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCTA pcs)
{
    if (CWnd::OnCreate(pcs) == -1)
        return -1;
    // The create parameter is taken as a CCreateContext; a null context, or one without a
    // document, leaves the view unattached.
    auto* pContext = static_cast<CCreateContext*>(pcs->lpCreateParams);
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The view's own message map is tried first, and only then the document.
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::PostNcDestroy()
{
    delete this;
}

void CView::OnNextPane(UINT nID)
{
    // The panes of a splitter take turns; a lone view has nowhere to go.
    CWnd* pParent = GetParent();
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        static_cast<CSplitterWnd*>(pParent)->ActivateNext(nID == ID_PREV_PANE);
}

void CView::OnUpdateNextPane(CCmdUI* pCmdUI)
{
    CWnd* pParent = GetParent();
    pCmdUI->Enable(pParent && pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)));
}
