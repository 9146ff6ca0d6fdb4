/*
 * Tests the frame layer on top of a single-document template: how a command is routed from view to
 * document to frame to application, and how documents are opened, refused and closed. It also
 * covers how menu items get update-UI calls, how a splitter's overridden hooks drive dragging and
 * drawing, and how the status bar and F6 accelerator behave. g_handled logs handler names in call
 * order. OpenedDocument and SplitDocument each build a CRoutingApp, open a new document so that
 * its frame becomes the main window, and destroy that window when they go. Most tests reach the
 * frame through AfxGetApp()->m_pMainWnd.
 */
#include "FrameworkTestIds.h"
#include "platform/mfc/CCmdUI.h"
#include "platform/mfc/CCreateContext.h"
#include "platform/mfc/CDocument.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CSingleDocTemplate.h"
#include "platform/mfc/CSplitterWnd.h"
#include "platform/mfc/CStatusBar.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/CWinApp.h"
#include "support/PromptRecorder.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Cleared after a document opens, so it holds only the commands a test sends.
std::vector<CString> g_handled;

CWnd* MainWindow()
{
    return AfxGetApp()->m_pMainWnd;
}

CString PaneText(const CStatusBar& bar, int nPane)
{
    char szText[256] = "";
    // SB_GETTEXTA copies the text of pane nPane into the 256-byte buffer.
    bar.SendMessage(SB_GETTEXTA, static_cast<WPARAM>(nPane), reinterpret_cast<LPARAM>(szText));
    return szText;
}

// Command 1 is handled by all four targets, 2 by all but the view, and so on.
class CRoutingApp : public CWinApp
{
public:
    // The four handlers below log "app 1" to "app 4".
    CRoutingApp() : CWinApp("FrameworkTest") {}

protected:
    void On1() { g_handled.push_back("app 1"); }
    void On2() { g_handled.push_back("app 2"); }
    void On3() { g_handled.push_back("app 3"); }
    void On4() { g_handled.push_back("app 4"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutingApp, CWinApp)
    ON_COMMAND(1, On1)
    ON_COMMAND(2, On2)
    ON_COMMAND(3, On3)
    ON_COMMAND(4, On4)
END_MESSAGE_MAP()

class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)
public:
    // s_nAlive shows whether closing deleted the document, and s_nSerialized counts how many files
    // it read.
    CTestDoc() { ++s_nAlive; }
    ~CTestDoc() override { --s_nAlive; }
    void Serialize(CArchive&) override { ++s_nSerialized; }
    static int s_nAlive;
    static int s_nSerialized;

protected:
    void On1() { g_handled.push_back("doc 1"); }
    void On2() { g_handled.push_back("doc 2"); }
    DECLARE_MESSAGE_MAP()
};

int CTestDoc::s_nAlive = 0;
int CTestDoc::s_nSerialized = 0;
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(1, On1)
    ON_COMMAND(2, On2)
END_MESSAGE_MAP()

class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)
public:
    int m_nInitialUpdates = 0;
    // Counted before the base call, so the routing test can check that the view got one initial
    // update.
    void OnInitialUpdate() override
    {
        ++m_nInitialUpdates;
        CView::OnInitialUpdate();
    }

protected:
    void On1() { g_handled.push_back("view 1"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(1, On1)
END_MESSAGE_MAP()

// Grows a submenu under "Languages" the first time it is asked, as the
// language list does.
class CTestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CTestFrame)
public:
    // Counts update-UI calls for the Languages item.
    int m_nLanguageUpdates = 0;

protected:
    void On1() { g_handled.push_back("frame 1"); }
    void On2() { g_handled.push_back("frame 2"); }
    void On3() { g_handled.push_back("frame 3"); }
    // The handler does nothing, but its presence keeps ID_USB and ID_TCP enabled in the menu.
    void OnCommMode() {}
    void OnLanguage(UINT) {}
    // Builds a one-item popup with command 0x6F00 and attaches it to the item at pCmdUI->m_nIndex.
    // From then on that item is a popup, so later updates ask about its first command, which lies
    // in the ON_COMMAND_RANGE, instead of calling this again.
    void OnUpdateLanguages(CCmdUI* pCmdUI)
    {
        ++m_nLanguageUpdates;
        HMENU hPopup = ::CreatePopupMenu();
        ::AppendMenuA(hPopup, MF_STRING, 0x6F00, "English");
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_SUBMENU;
        info.hSubMenu = hPopup;
        ::SetMenuItemInfoA(*pCmdUI->m_pMenu, pCmdUI->m_nIndex, TRUE, &info);
        pCmdUI->Enable(TRUE);
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_COMMAND(1, On1)
    ON_COMMAND(2, On2)
    ON_COMMAND(3, On3)
    ON_COMMAND(ID_USB, OnCommMode)
    ON_COMMAND(ID_TCP, OnCommMode)
    ON_COMMAND_RANGE(0x6F00, 0x6FFF, OnLanguage)
    ON_UPDATE_COMMAND_UI(ID_LANGUAGES, OnUpdateLanguages)
END_MESSAGE_MAP()

struct OpenedDocument
{
    // Declared first, so the application exists before the template is made and added to it.
    CRoutingApp app;
    CSingleDocTemplate* pTemplate;
    CDocument* pDoc = nullptr;
    CFrameWnd* pFrame = nullptr;

    OpenedDocument()
        : pTemplate(new CSingleDocTemplate(IDM_OPTIONS, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                           RUNTIME_CLASS(CTestView)))
    {
        app.AddDocTemplate(pTemplate);
        // Opening with no file name creates a document, a CTestFrame and a CTestView.
        pDoc = pTemplate->OpenDocumentFile(nullptr, FALSE);
        pFrame = static_cast<CFrameWnd*>(MainWindow());
        g_handled.clear();
    }
    ~OpenedDocument()
    {
        // The close test destroys the frame itself, which leaves m_pMainWnd null, so it is checked
        // first.
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
    }
};

TEST(FrameRouting, CommandsGoToViewDocumentFrameApplicationInTurn)
{
    OpenedDocument opened;
    ASSERT_NE(nullptr, opened.pDoc);
    ASSERT_NE(nullptr, opened.pFrame);
    auto* pView = static_cast<CTestView*>(opened.pFrame->GetActiveView());
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(1, pView->m_nInitialUpdates);
    // The view created by the template is attached to the document that opened it.
    EXPECT_EQ(opened.pDoc, pView->GetDocument());

    // The first target that has a handler wins. Command 1 reaches the view, 2 the document, 3 the
    // frame and 4 the application, and 5 has no handler, so nothing is logged.
    for (UINT nID = 1; nID <= 5; ++nID)
        opened.pFrame->SendMessage(WM_COMMAND, nID, 0);
    EXPECT_EQ((std::vector<CString>{"view 1", "doc 2", "frame 3", "app 4"}), g_handled);
}

TEST(FrameRouting, ADocumentThatCannotBeOpenedIsReportedInTheStringTablesWords)
{
    CRoutingApp app;
    auto* pTemplate = new CSingleDocTemplate(IDM_OPTIONS, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                             RUNTIME_CLASS(CTestView));
    app.AddDocTemplate(pTemplate);
    PromptRecorder prompts;

    // The folder does not exist, so opening fails, one box reports the file by name with the
    // string table's wording, and no main window is left.
    EXPECT_EQ(nullptr, pTemplate->OpenDocumentFile("C:\\no such folder\\settings.kt47", FALSE));

    ASSERT_EQ(1u, prompts.Prompts().size());
    EXPECT_EQ(CString("This test cannot open C:\\no such folder\\settings.kt47"), prompts.Prompts()[0].strText);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
}

TEST(FrameRouting, AFileNamedOnTheCommandLineIsOpenedAndRead)
{
    char szFolder[MAX_PATH] = "";
    char szPath[MAX_PATH] = "";
    ASSERT_NE(0u, ::GetTempPathA(MAX_PATH, szFolder));
    // GetTempFileNameA creates the file, so the template has a real file to read.
    ASSERT_NE(0u, ::GetTempFileNameA(szFolder, "kt4", 0, szPath));
    CCommandLineInfo cmdInfo;
    // A flag does not change the shell command; a last parameter that is not a flag turns it into
    // FileOpen with that file name.
    cmdInfo.ParseParam("nologo", TRUE, FALSE);
    EXPECT_EQ(CCommandLineInfo::FileNew, cmdInfo.m_nShellCommand) << "a flag names no file";
    cmdInfo.ParseParam(szPath, FALSE, TRUE);
    ASSERT_EQ(CCommandLineInfo::FileOpen, cmdInfo.m_nShellCommand);
    EXPECT_EQ(CString(szPath), cmdInfo.m_strFileName);

    CRoutingApp app;
    app.AddDocTemplate(new CSingleDocTemplate(IDM_OPTIONS, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                              RUNTIME_CLASS(CTestView)));
    CTestDoc::s_nSerialized = 0;
    EXPECT_TRUE(app.ProcessShellCommand(cmdInfo));
    EXPECT_EQ(1, CTestDoc::s_nSerialized) << "the document reads the file";
    ASSERT_NE(nullptr, MainWindow());
    // Closing the frame deletes the document, and the WM_QUIT that closing posts is removed so
    // that it cannot end a later message loop on this thread.
    MainWindow()->SendMessage(WM_CLOSE);
    EXPECT_EQ(0, CTestDoc::s_nAlive);
    MSG msg;
    ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    ::DeleteFileA(szPath);
}

TEST(FrameRouting, ClosingTheFrameEndsTheDocumentAndTheLoop)
{
    OpenedDocument opened;
    // WM_CLOSE destroys the frame, clears m_pMainWnd, posts WM_QUIT and deletes the document.
    opened.pFrame->SendMessage(WM_CLOSE);
    EXPECT_EQ(nullptr, opened.app.m_pMainWnd);
    MSG msg;
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(0, CTestDoc::s_nAlive);
}

TEST(UpdateUi, APopupItemIsAskedThroughItsFirstCommand)
{
    OpenedDocument opened;
    auto* pFrame = static_cast<CTestFrame*>(opened.pFrame);
    // The first submenu of the frame's menu, which holds Languages at position 0, Communication at
    // 1 and an unhandled item at 2.
    CMenu* pOptions = CMenu::FromHandle(::GetMenu(*pFrame))->GetSubMenu(0);
    ASSERT_NE(nullptr, pOptions);
    // Three openings, yet Languages is asked only on the first, because it then becomes a popup.
    for (int i = 0; i < 3; ++i)
        pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pOptions->GetSafeHmenu()), 0);

    EXPECT_EQ(1, pFrame->m_nLanguageUpdates) << "once a submenu, Languages is asked about 0x6F00";
    ASSERT_NE(nullptr, pOptions->GetSubMenu(0));
    EXPECT_EQ(0x6F00u, pOptions->GetSubMenu(0)->GetMenuItemID(0));
    EXPECT_FALSE(::GetMenuState(*pOptions, 0, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(*pOptions, 1, MF_BYPOSITION) & MF_GRAYED) << "Communication";
    EXPECT_TRUE(::GetMenuState(*pOptions, 2, MF_BYPOSITION) & MF_GRAYED) << "a command nobody handles";
}

// The hooks a program's splitter overrides: the drag range, drawing, layout.
class CHookedSplitter : public CSplitterWnd
{
public:
    CHookedSplitter()
    {
        // With these sizes the bar between the columns starts after a 1-pixel border, the
        // 160-pixel pane and another border. xBar = 1 + 160 + 1 + 2 therefore lands inside the
        // 5-pixel bar.
        m_cxSplitter = m_cySplitter = 5;
        m_cxSplitterGap = m_cySplitterGap = 5;
        m_cxBorder = m_cyBorder = 1;
        m_cxBorderShare = m_cyBorderShare = 0;
    }
    int m_nLayouts = 0;
    std::vector<ESplitType> m_drawn;
    int m_nDrawnWithoutDC = 0;

    void RecalcLayout() override
    {
        ++m_nLayouts;
        CSplitterWnd::RecalcLayout();
    }
    // Drawing with a DC is recorded by split type, and calls without a DC are only counted.
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override
    {
        if (pDC)
            m_drawn.push_back(nType);
        else
            ++m_nDrawnWithoutDC;
        CSplitterWnd::OnDrawSplitter(pDC, nType, rect);
    }

protected:
    // After the base call has set the drag limits, a hit on any bar moves the left limit 160
    // pixels further right and pins the right limit at 160. The drag test then expects the left
    // pane to stay 160 pixels wide.
    void StartTracking(int ht) override
    {
        CSplitterWnd::StartTracking(ht);
        if (ht >= hSplitterBar1 && ht <= hSplitterBar15) {
            m_rectLimit.left += 160;
            m_rectLimit.right = 160;
        }
    }
};

class CSplitFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CSplitFrame)
public:
    CHookedSplitter m_splitter;
    CStatusBar m_statusBar;
    DECLARE_MESSAGE_MAP()

protected:
    // A single separator indicator gives the bar one pane, which shows menu prompts and "Ready".
    int OnCreate(LPCREATESTRUCTA pcs)
    {
        if (CFrameWnd::OnCreate(pcs) == -1 || !m_statusBar.Create(this))
            return -1;
        const UINT indicator = ID_SEPARATOR;
        m_statusBar.SetIndicators(&indicator, 1);
        return 0;
    }
    // One row of two CTestView panes on the same document, 160 and 300 pixels wide. The right pane
    // is made active, which the F6 test starts from.
    BOOL OnCreateClient(LPCREATESTRUCTA, CCreateContext* pContext) override
    {
        if (!m_splitter.CreateStatic(this, 1, 2))
            return FALSE;
        if (!m_splitter.CreateView(0, 0, RUNTIME_CLASS(CTestView), CSize(100, 100), pContext) ||
            !m_splitter.CreateView(0, 1, RUNTIME_CLASS(CTestView), CSize(100, 100), pContext))
            return FALSE;
        m_splitter.SetColumnInfo(0, 160, 0);
        m_splitter.SetColumnInfo(1, 300, 0);
        m_splitter.RecalcLayout();
        m_splitter.SetActivePane(0, 1);
        return TRUE;
    }
};

IMPLEMENT_DYNCREATE(CSplitFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CSplitFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(Splitter, DragStaysInsideTheRangeAnOverrideSets)
{
    CRoutingApp app;
    auto* pTemplate = new CSingleDocTemplate(IDM_OPTIONS, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CSplitFrame),
                                             RUNTIME_CLASS(CTestView));
    app.AddDocTemplate(pTemplate);
    ASSERT_NE(nullptr, pTemplate->OpenDocumentFile(nullptr, TRUE));
    auto* pFrame = static_cast<CSplitFrame*>(MainWindow());
    // At 940 by 700, the two columns fit without the splitter having to shrink the left one.
    pFrame->MoveWindow(0, 0, 940, 700);
    CHookedSplitter& splitter = pFrame->m_splitter;
    EXPECT_GT(splitter.m_nLayouts, 0);
    EXPECT_EQ(splitter.GetPane(0, 1), pFrame->GetActiveView());

    CRect rcLeft;
    splitter.GetPane(0, 0)->GetClientRect(rcLeft);
    EXPECT_EQ(160, rcLeft.Width());
    // Bar between the columns: border, 160, border, then the bar.
    const int xBar = 1 + 160 + 1 + 2;
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(xBar, 50));
    // A drag of 140 pixels to the right, which the hooked limit cancels out.
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(xBar + 140, 50));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(xBar + 140, 50));
    splitter.GetPane(0, 0)->GetClientRect(rcLeft);
    EXPECT_EQ(160, rcLeft.Width());

    splitter.m_drawn.clear();
    splitter.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // A full redraw draws two borders, one per pane, and one bar between them.
    EXPECT_EQ(2, std::count(splitter.m_drawn.begin(), splitter.m_drawn.end(), CSplitterWnd::splitBorder));
    EXPECT_EQ(1, std::count(splitter.m_drawn.begin(), splitter.m_drawn.end(), CSplitterWnd::splitBar));
    pFrame->DestroyWindow();
}

struct SplitDocument
{
    CRoutingApp app;
    CSplitFrame* pFrame = nullptr;

    SplitDocument()
    {
        auto* pTemplate = new CSingleDocTemplate(IDM_OPTIONS, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CSplitFrame),
                                                 RUNTIME_CLASS(CTestView));
        app.AddDocTemplate(pTemplate);
        // pFrame stays null if opening fails, and each test asserts on it before use.
        if (pTemplate->OpenDocumentFile(nullptr, TRUE))
            pFrame = static_cast<CSplitFrame*>(MainWindow());
    }
    ~SplitDocument()
    {
        if (MainWindow())
            MainWindow()->DestroyWindow();
    }
};

TEST(Frame, StatusBarShowsMenuPromptsAndReadyOtherwise)
{
    SplitDocument opened;
    ASSERT_NE(nullptr, opened.pFrame);
    CStatusBar& bar = opened.pFrame->m_statusBar;
    // Idle processing sets the status bar to its idle text, "Ready".
    opened.app.OnIdle(0);
    EXPECT_STREQ("Ready", PaneText(bar, 0));

    HMENU hMenu = ::GetMenu(*opened.pFrame);
    opened.pFrame->SendMessage(WM_ENTERMENULOOP);
    // Selecting ID_USB with the menu open shows that command's prompt from the string table.
    opened.pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_USB, MF_STRING), reinterpret_cast<LPARAM>(hMenu));
    EXPECT_STREQ("Talk to devices over USB", PaneText(bar, 0));
    opened.app.OnIdle(0);
    EXPECT_STREQ("Talk to devices over USB", PaneText(bar, 0)) << "idle leaves an open menu alone";
    // Leaving the menu loop puts "Ready" back.
    opened.pFrame->SendMessage(WM_EXITMENULOOP);
    EXPECT_STREQ("Ready", PaneText(bar, 0));

    // Hidden from the View menu, the bar gives its room to the panes.
    CRect rcBefore;
    opened.pFrame->m_splitter.GetClientRect(rcBefore);
    // Hides the status bar, and the splitter grows by the room the bar gave up.
    opened.pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(bar.IsWindowVisible());
    CRect rcAfter;
    opened.pFrame->m_splitter.GetClientRect(rcAfter);
    EXPECT_GT(rcAfter.Height(), rcBefore.Height());
}

TEST(Frame, AcceleratorsMoveBetweenThePanes)
{
    SplitDocument opened;
    ASSERT_NE(nullptr, opened.pFrame);
    CSplitterWnd& splitter = opened.pFrame->m_splitter;
    ASSERT_EQ(splitter.GetPane(0, 1), opened.pFrame->GetActiveView());

    // An F6 key-down on the active right pane.
    MSG msg = {splitter.GetPane(0, 1)->GetSafeHwnd(), WM_KEYDOWN, VK_F6, 0x00400001, 0, {0, 0}};
    // PreTranslateMessage returns TRUE after handling F6, which makes the left pane active; a
    // second F6 moves back to the right.
    EXPECT_TRUE(opened.app.PreTranslateMessage(&msg));
    EXPECT_EQ(splitter.GetPane(0, 0), opened.pFrame->GetActiveView());
    msg.hwnd = splitter.GetPane(0, 0)->GetSafeHwnd();
    EXPECT_TRUE(opened.app.PreTranslateMessage(&msg));
    EXPECT_EQ(splitter.GetPane(0, 1), opened.pFrame->GetActiveView());
}

} // namespace
