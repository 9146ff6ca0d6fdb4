#pragma once
#include "pages/ip/CConfigure_IP.h"
#include "pages/serial/CConfigure_Network.h"
#include "pages/device_list/CFinder.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CStatusBar.h"
#include "shell/CFixedSplitterWnd.h"
#include "widgets/CommMode.h"
#include <atomic>

class CRightListView;

// Sent by the navigation pane: wParam is the page to show.
const UINT WM_SHOWPAGE = WM_USER + 1;

// The main window: navigation pane and page host side by side, the menu with
// the communication mode, and the status bar.
class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    CRightListView* GetRightView();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CMenu* m_pMenu;
    CFixedSplitterWnd m_wndSplitter;
    CFinder m_wndFinder;
    CConfigure_IP m_wndConfigureIp;
    CConfigure_Network m_wndConfigureNetwork;
    // One of the COMM_MODE_ values; the pages' workers read it through
    // GetCommMode while the user may switch it.
    std::atomic<int> m_nCommMode;
    CStatusBar m_wndStatusBar;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnGetMinMaxInfo(MINMAXINFO* pMinMaxInfo);
    LRESULT OnShowPage(WPARAM wParam, LPARAM lParam);
    void OnCommMode(UINT nId);
    void OnUpdateLanguages(CCmdUI* pCmdUI);
    void OnLanguage(UINT nId);
    void OnClose();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ReplaceMenuObject();
    void SetMenuInfoSizeOnly();
};

// The main window while its object exists; null before and after.
extern CMainFrame* g_pMainFrame;
