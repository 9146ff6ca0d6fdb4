#pragma once
#include "platform/mfc/CWnd.h"

class CCmdUI;
class CCreateContext;
class CDocument;
class CView;

// Framework ids of the frame's parts and commands.
const UINT AFX_IDW_PANE_FIRST = 59648;
const UINT AFX_IDW_STATUS_BAR = 59393;
const UINT ID_VIEW_STATUS_BAR = 59393;
const UINT ID_SEPARATOR = 0;
const UINT ID_NEXT_PANE = 57680;
const UINT ID_PREV_PANE = 57681;
// Frame style: the title names the document too (the program's never does).
const DWORD FWS_ADDTOTITLE = 0x00008000;

// A main window with menu bar, status bar and accelerators, whose client area
// is one pane (a view, or a splitter of views). Commands go to the active view
// and its document first, then to the frame, then to the application.
class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;

    // Menu, accelerators, icon and title (the text before '\n') from resource nIDResource.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    virtual BOOL OnCreateClient(LPCREATESTRUCTA pcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual void ActivateFrame(int nCmdShow = -1);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();

    // The status bar's first pane: a prompt string's text before '\n'.
    void SetMessageText(LPCSTR pszText);
    void SetMessageText(UINT nID);
    // Idle time: the status bar says "Ready" again outside menus.
    virtual void OnIdleUpdate();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;

    HACCEL m_hAccelTable = nullptr;

protected:
    int OnCreate(LPCREATESTRUCTA pcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    void OnDestroy();
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hMenu);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnEnterMenuLoop(WPARAM wParam, LPARAM lParam);
    LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    void OnBarCheck();

    CView* m_pViewActive = nullptr;
    CString m_strTitle;
    UINT m_nIDResource = 0;
    bool m_bInMenuLoop = false;
    UINT m_nShownPrompt = 0;   // the string id the status bar shows now, 0 when other text

    DECLARE_MESSAGE_MAP()
};
