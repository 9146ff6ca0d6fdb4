/*
 * Builds the main window: a one-pane status bar, a one-row, two-column splitter with the
 * navigation pane left and the page host right, and a menu whose communication-mode items are
 * checked as a pair. The frame registers itself with its comm mode from construction and
 * unregisters in OnDestroy and again in the destructor. Page requests from the navigation pane
 * arrive as WM_SHOWPAGE, comm-mode commands reset the frame's IP, network and finder objects, and
 * language commands go to the application's CResourceLanguage.
 */
#include "shell/CMainFrame.h"
#include "shell/CConfigApp.h"
#include "shell/CLeftView.h"
#include "shell/CRightListView.h"
#include "res/resource.h"

CMainFrame* g_pMainFrame = nullptr;

namespace {

const UINT kStatusPanes[] = { ID_SEPARATOR };
const int kNavigationWidth = 160;
const int kMinTrackWidth = 940;
const int kMinTrackHeight = 700;

} // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_GETMINMAXINFO()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SHOWPAGE, OnShowPage)
    ON_COMMAND_RANGE(ID_COMM_MODBUS_TCP, ID_COMM_USB, OnCommMode)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_LANGUAGES, OnUpdateLanguages)
    ON_COMMAND_RANGE(ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST, OnLanguage)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
    : m_pMenu(nullptr), m_nCommMode(COMM_MODE_MODBUS_TCP)
{
    g_pMainFrame = this;
    // Registration happens before any window exists, with the initial Modbus TCP mode.
    RegisterMainWindow(m_nCommMode);
}

CMainFrame::~CMainFrame()
{
    // Also for a frame whose window was never created.
    UnregisterMainWindow(m_nCommMode);
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
    delete m_pMenu;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    // Registers a plain window class with no class styles for the frame.
    cs.lpszClass = AfxRegisterWndClass(0);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kStatusPanes, 1))
        return -1;

    // A fresh CMenu is attached to the current menu bar before its items are checked.
    ReplaceMenuObject();
    m_pMenu->CheckMenuItem(ID_COMM_USB, MF_BYCOMMAND | MF_UNCHECKED);
    m_pMenu->CheckMenuItem(ID_COMM_MODBUS_TCP, MF_BYCOMMAND | MF_CHECKED);
    m_nCommMode = COMM_MODE_MODBUS_TCP;
    SetMenuInfoSizeOnly();
    return 0;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CLeftView), CSize(100, 100), pContext)
        || !m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CRightListView), CSize(100, 100), pContext)) {
        // A half-built splitter is destroyed; returning FALSE fails the frame's creation.
        m_wndSplitter.DestroyWindow();
        return FALSE;
    }
    m_wndSplitter.SetColumnInfo(0, kNavigationWidth, 0);
    m_wndSplitter.SetColumnInfo(1, 300, 0);
    m_wndSplitter.RecalcLayout();
    // Both limits equal the column width, so dragging the divider keeps it at 160 pixels.
    m_wndSplitter.SetTrackLimits(kNavigationWidth, kNavigationWidth);
    m_wndSplitter.SetActivePane(0, 1);
    return TRUE;
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* pMinMaxInfo)
{
    // Only the minimum is set and the base handler is not called, so the other fields keep what
    // the system put there.
    pMinMaxInfo->ptMinTrackSize.x = kMinTrackWidth;
    pMinMaxInfo->ptMinTrackSize.y = kMinTrackHeight;
}

CRightListView* CMainFrame::GetRightView()
{
    // Relies on pane (0, 1) being the CRightListView created in OnCreateClient.
    return static_cast<CRightListView*>(m_wndSplitter.GetPane(0, 1));
}

LRESULT CMainFrame::OnShowPage(WPARAM wParam, LPARAM)
{
    // wParam is the navigation button id minus 1; ShowPage ignores indexes outside its page list.
    GetRightView()->ShowPage(static_cast<int>(wParam));
    m_wndSplitter.SetActivePane(0, 1);
    return 0;
}

void CMainFrame::OnCommMode(UINT nId)
{
    ReplaceMenuObject();
    // Ids in the command range other than these two only re-attach the menu.
    if (nId == ID_COMM_MODBUS_TCP || nId == ID_COMM_USB) {
        const int bUsb = nId == ID_COMM_USB ? 1 : 0;
        m_pMenu->CheckMenuItem(ID_COMM_MODBUS_TCP, MF_BYCOMMAND | (bUsb ? MF_UNCHECKED : MF_CHECKED));
        m_pMenu->CheckMenuItem(ID_COMM_USB, MF_BYCOMMAND | (bUsb ? MF_CHECKED : MF_UNCHECKED));
        m_nCommMode = bUsb ? COMM_MODE_USB : COMM_MODE_MODBUS_TCP;
        // Both configure pages are reset before their load requests switch between USB and TCP;
        // the finder only gets the USB search flag.
        m_wndConfigureIp.Reset();
        m_wndConfigureNetwork.Reset();
        m_wndConfigureIp.SetUsbLoadRequest(bUsb);
        m_wndConfigureNetwork.SetUsbLoadRequest(bUsb);
        m_wndFinder.SetUsbSearchRequest(bUsb);
        m_wndConfigureIp.SetTcpLoadRequest(!bUsb);
        m_wndConfigureNetwork.SetTcpLoadRequest(!bUsb);
    }
    SetMenuInfoSizeOnly();
}

void CMainFrame::OnUpdateLanguages(CCmdUI* pCmdUI)
{
    g_app.m_language.BuildLanguageMenu(pCmdUI);
}

void CMainFrame::OnLanguage(UINT nId)
{
    g_app.m_language.ChooseLanguage(nId);
}

void CMainFrame::OnClose()
{
    // The finder's connection is closed before the base handler destroys the window.
    m_wndFinder.CloseConnection();
    CFrameWnd::OnClose();
}

void CMainFrame::OnDestroy()
{
    // Before the pages go: from here on no worker may touch them.
    UnregisterMainWindow(m_nCommMode);
    CFrameWnd::OnDestroy();
    if (m_pMenu) {
        // The menu itself goes with the window.
        m_pMenu->Detach();
        delete m_pMenu;
        m_pMenu = nullptr;
    }
}

// The frame keeps exactly one menu object, attached to the current menu bar.
void CMainFrame::ReplaceMenuObject()
{
    HMENU hMenu = ::GetMenu(m_hWnd);
    if (m_pMenu) {
        // Detaching first keeps the menu handle alive when the old wrapper is deleted.
        m_pMenu->Detach();
        delete m_pMenu;
    }
    m_pMenu = new CMenu;
    m_pMenu->Attach(hMenu);
    SetMenu(m_pMenu);
}

void CMainFrame::SetMenuInfoSizeOnly()
{
    HMENU hMenu = ::GetMenu(m_hWnd);
    if (!::IsMenu(hMenu))
        return;
    MENUINFO info = {};
    info.cbSize = sizeof info;
    ::SetMenuInfo(hMenu, &info);
}
