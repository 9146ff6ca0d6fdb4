/*
 * Implements a main frame window whose client area holds one pane. LoadFrame takes the menu,
 * accelerators and title from one resource id and creates the window; OnCreate then builds the
 * pane from the CCreateContext passed through the create parameters. RecalcLayout places the pane
 * above the status bar whenever the frame is sized or the bar is toggled. Commands go first to the
 * active view, then to the frame, then to the application. Status text follows menu selection, and
 * m_nShownPrompt and m_bInMenuLoop let idle updates put the idle message back only when something
 * else is shown. PostNcDestroy deletes the frame, so it must live on the heap.
 */
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/CCmdUI.h"
#include "platform/mfc/CCreateContext.h"
#include "platform/mfc/CDocument.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/CWinApp.h"
#include <commctrl.h>
#include <algorithm>
#include <functional>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_ENTERMENULOOP, OnEnterMenuLoop)
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND(ID_VIEW_STATUS_BAR, OnBarCheck)
END_MESSAGE_MAP()

namespace {

// A prompt string is "status text\ntooltip"; the status bar shows the first part.
CString PromptText(UINT nID)
{
    CString strPrompt;
    // An id of 0 or a string that does not load gives an empty prompt. For example "Open a
    // file\nOpen" has its '\n' at index 11, and Left(11) leaves "Open a file".
    if (nID != 0 && strPrompt.LoadString(nID)) {
        const int nBreak = strPrompt.Find('\n');
        if (nBreak >= 0)
            strPrompt = strPrompt.Left(nBreak);
    }
    return strPrompt;
}

// Walks every descendant depth-first, parent before children. Only windows that have a permanent
// CWnd are visited, but the children of the others are still walked.
void ForEachDescendant(HWND hParent, const std::function<void(CWnd*)>& visit)
{
    for (HWND hChild = ::GetWindow(hParent, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (CWnd* pChild = CWnd::FromHandlePermanent(hChild))
            visit(pChild);
        ForEachDescendant(hChild, visit);
    }
}

} // namespace

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDResource = nIDResource;
    m_strTitle = PromptText(nIDResource);
    HINSTANCE hResource = AfxGetResourceHandle();
    HMENU hMenu = ::LoadMenuA(hResource, MAKEINTRESOURCEA(nIDResource));
    m_hAccelTable = ::LoadAcceleratorsA(hResource, MAKEINTRESOURCEA(nIDResource));
    // FWS_ADDTOTITLE is cleared so the bit is never passed to CreateEx as a window style; the
    // title stays the resource text.
    const DWORD dwStyle = dwDefaultStyle & ~FWS_ADDTOTITLE;
    if (!CreateEx(0, nullptr, m_strTitle, dwStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, hMenu, pContext)) {
        // The menu belongs to no window when creation fails, so it is destroyed here. The
        // accelerator table stays in m_hAccelTable.
        if (hMenu)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // A class is registered only when the caller named none. It uses the resource's icon, the
    // arrow cursor and the button-face brush; the +1 is the Win32 rule for system-colour brushes.
    if (!cs.lpszClass) {
        HICON hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDResource));
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), hIcon);
    }
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCTA pcs)
{
    if (CWnd::OnCreate(pcs) == -1)
        return -1;
    auto* pContext = static_cast<CCreateContext*>(pcs->lpCreateParams);
    // Returning -1 makes window creation fail when the view cannot be built.
    if (!OnCreateClient(pcs, pContext))
        return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTA pcs, CCreateContext* pContext)
{
    (void)pcs;
    // With no context or no view class the frame gets no pane, and creation still succeeds.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    // Precondition: pContext and its m_pNewViewClass are not null, which OnCreateClient checks.
    auto* pView = static_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (!pView)
        return nullptr;
    // A view that fails to be created has deleted itself.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return pView;
}

void CFrameWnd::RecalcLayout(BOOL bNotify)
{
    (void)bNotify;
    CRect rcClient;
    GetClientRect(rcClient);
    HWND hStatusBar = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR);
    // A hidden bar takes no space, so the pane then fills the whole client area.
    if (hStatusBar && ::IsWindowVisible(hStatusBar)) {
        // The status control finds its own height and place at the bottom.
        ::SendMessageA(hStatusBar, WM_SIZE, 0, 0);
        RECT rcBar = {};
        ::GetWindowRect(hStatusBar, &rcBar);
        // For example, a 600-pixel client area with a 22-pixel bar leaves 578 pixels for the pane.
        rcClient.bottom -= rcBar.bottom - rcBar.top;
    }
    if (HWND hPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(hPane, rcClient.left, rcClient.top, rcClient.Width(), std::max<LONG>(rcClient.Height(), 0), TRUE);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has a zero client size, so the layout is left as it was until the frame is
    // restored.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    UpdateWindow();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    (void)pDoc;
    // A view that is already active is kept. Otherwise the first CView in walk order becomes
    // active; it is assigned directly, so OnActivateView is not called.
    if (!m_pViewActive) {
        ForEachDescendant(m_hWnd, [this](CWnd* pWnd) {
            if (!m_pViewActive && pWnd->IsKindOf(RUNTIME_CLASS(CView)))
                m_pViewActive = static_cast<CView*>(pWnd);
        });
    }
    // Every view gets OnInitialUpdate, not only the active one. The layout and the showing come
    // after, so views are sized and drawn with their initial state.
    ForEachDescendant(m_hWnd, [](CWnd* pWnd) {
        if (pWnd->IsKindOf(RUNTIME_CLASS(CView)))
            static_cast<CView*>(pWnd)->OnInitialUpdate();
    });
    RecalcLayout();
    if (bMakeVisible)
        ActivateFrame();
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    // The old view is told of the change first and the new view second; a view re-activated on
    // itself is not deactivated. With bNotify FALSE only the pointer changes.
    CView* pViewOld = m_pViewActive;
    m_pViewActive = pViewNew;
    if (bNotify) {
        if (pViewOld && pViewOld != pViewNew)
            pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
        if (pViewNew) {
            pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
            if (pViewNew->GetSafeHwnd() && ::IsWindowVisible(m_hWnd))
                pViewNew->SetFocus();
        }
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::SetMessageText(LPCSTR pszText)
{
    // Clearing the id makes the next idle update write the idle message again. A null text shows
    // an empty pane.
    m_nShownPrompt = 0;
    if (HWND hBar = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR))
        ::SendMessageA(hBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(pszText ? pszText : ""));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SetMessageText(PromptText(nID));
    // This is set after the call because the text overload clears it.
    m_nShownPrompt = nID;
}

void CFrameWnd::OnIdleUpdate()
{
    // Writing only on change keeps idle calls from resending the same text, and checking the menu
    // loop keeps menu prompts from being overwritten.
    if (!m_bInMenuLoop && m_nShownPrompt != AFX_IDS_IDLEMESSAGE)
        SetMessageText(AFX_IDS_IDLEMESSAGE);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The first handler that returns TRUE ends the routing.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages are checked, and only when the resource had accelerators. A
    // translated key returns TRUE, so it is not dispatched again.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

void CFrameWnd::OnClose()
{
    CDocument* pDoc = GetActiveDocument();
    // FALSE from SaveModified keeps the frame and the document open.
    if (pDoc && !pDoc->SaveModified())
        return;
    if (pDoc)
        pDoc->OnCloseDocument();   // destroys this frame with the document's views
    else
        DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The pointer is cleared before the base handler, so command routing and GetActiveDocument no
    // longer reach a view whose window is going away.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    CWinApp* pApp = AfxGetApp();
    // When the main window goes, the application pointer is cleared and a quit message ends the
    // message loop. After delete this the object must not be touched.
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    delete this;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (bSysMenu || !pPopupMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    for (int i = 0; i < pPopupMenu->GetMenuItemCount(); ++i) {
        state.m_nIndex = static_cast<UINT>(i);
        // The submenu is reset for each item so that a previous popup's submenu does not carry
        // over.
        state.m_pSubMenu = nullptr;
        state.m_nID = pPopupMenu->GetMenuItemID(i);
        if (state.m_nID == 0)
            continue;   // separator
        if (state.m_nID == static_cast<UINT>(-1)) {
            // An item that opens a submenu is updated through the submenu's first
            // command; an item that has become a submenu is no longer asked about itself.
            CMenu* pSubMenu = pPopupMenu->GetSubMenu(i);
            if (!pSubMenu)
                continue;
            state.m_nID = pSubMenu->GetMenuItemID(0);
            // A popup whose first item is a separator or another popup gets no update.
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
                continue;
            state.m_pSubMenu = pSubMenu;
            state.DoUpdate(this, FALSE);
        } else {
            // Commands of the window menu and the like are the system's.
            state.DoUpdate(this, state.m_nID < 0xF000);
        }
    }
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hMenu)
{
    // A flags value of 0xFFFF with a null menu means the menu has closed, so the idle prompt
    // returns. Popups and separators have no prompt and blank the pane. Other items show their
    // command id's prompt.
    if (nFlags == 0xFFFF && !hMenu) {
        SetMessageText(AFX_IDS_IDLEMESSAGE);
    } else if (nFlags & (MF_POPUP | MF_SEPARATOR)) {
        SetMessageText("");
    } else {
        SetMessageText(nItemID);
    }
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    (void)pOldWnd;
    // Focus is passed to the active view so that keyboard input reaches it; without a view the
    // default handling runs.
    if (m_pViewActive && m_pViewActive->GetSafeHwnd())
        m_pViewActive->SetFocus();
    else
        Default();
}

LRESULT CFrameWnd::OnEnterMenuLoop(WPARAM wParam, LPARAM lParam)
{
    // While this is set, OnIdleUpdate leaves the menu prompts alone.
    m_bInMenuLoop = true;
    return DefWindowProc(WM_ENTERMENULOOP, wParam, lParam);
}

LRESULT CFrameWnd::OnExitMenuLoop(WPARAM wParam, LPARAM lParam)
{
    m_bInMenuLoop = false;
    // Without this, the last menu prompt would stay in the status bar after the menu closes.
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    return DefWindowProc(WM_EXITMENULOOP, wParam, lParam);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    // The command id is used as the child id, which works because ID_VIEW_STATUS_BAR and
    // AFX_IDW_STATUS_BAR are both 59393. The item is disabled when there is no bar and checked
    // while the bar is visible.
    CWnd* pBar = GetDlgItem(static_cast<int>(pCmdUI->m_nID));
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar && pBar->IsWindowVisible());
}

void CFrameWnd::OnBarCheck()
{
    if (CWnd* pBar = GetDlgItem(ID_VIEW_STATUS_BAR)) {
        pBar->ShowWindow(pBar->IsWindowVisible() ? SW_HIDE : SW_SHOW);
        // The pane grows into, or gives up, the space of the bar just toggled.
        RecalcLayout();
    }
}
