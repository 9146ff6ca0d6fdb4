/*
 * Runs the configuration program's shell inside the test process: each test first sets or removes
 * the LanguageId registry value, then starts the application through g_app.InitInstance and drives
 * the frame, the navigation pane and the page host. Tests send commands, button presses, mouse
 * input and resizes, then check window state, page selection, menus, the registry and the prompts
 * captured by the fixture's PromptRecorder. The registry helpers all work on the profile's key
 * under HKEY_CURRENT_USER, so a stored language reaches start-up, and TearDown removes it again.
 * Hooks and a subclassed page procedure watch messages from inside the same thread through
 * file-level globals.
 */
#include "shell/CConfigApp.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"
#include "shell/CRightListView.h"
#include "support/MessagePump.h"
#include "support/PromptRecorder.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every registry helper below uses this key, so the value they write is the one InitInstance finds
// at start-up.
CString ProfileKey()
{
    return AfxGetProfile().KeyPath();
}

void StoreLanguageId(DWORD dwValue)
{
    HKEY hKey = nullptr;
    // ASSERT_EQ in a void helper returns only from this helper, so a failed create does not stop
    // Start from going on to InitInstance.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, ProfileKey(), 0, nullptr, 0, KEY_WRITE,
                                             nullptr, &hKey, nullptr));
    // The DWORD is written exactly as given, so values that fit no language id, such as
    // 0xFFFFFFFF, reach the program unchanged.
    RegSetValueExA(hKey, "LanguageId", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue);
    RegCloseKey(hKey);
}

void ForgetLanguageId()
{
    HKEY hKey = nullptr;
    // A missing key is not an error: there is then nothing to delete, and the profile already has
    // no stored language.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, ProfileKey(), 0, KEY_WRITE, &hKey) == ERROR_SUCCESS) {
        RegDeleteValueA(hKey, "LanguageId");
        RegCloseKey(hKey);
    }
}

DWORD StoredLanguageId()
{
    DWORD dwValue = 0, dwSize = sizeof dwValue;
    // The return code is ignored, so the 0 initialiser is what callers get when the value is
    // absent or is not a DWORD.
    RegGetValueA(HKEY_CURRENT_USER, ProfileKey(), "LanguageId", RRF_RT_REG_DWORD, nullptr, &dwValue, &dwSize);
    return dwValue;
}

std::string WindowText(HWND hWnd)
{
    // The buffer holds 255 characters and the terminator; longer titles come back cut off.
    char szText[256] = "";
    GetWindowTextA(hWnd, szText, sizeof szText);
    return szText;
}

// What a page saw of the main window as its own window was destroyed.
struct PageDestroyWitness
{
    // Procedure displaced by the subclass; every message, WM_DESTROY included, is passed on to it.
    WNDPROC pfnPageProc = nullptr;
    bool bDestroyed = false;
    // Starts TRUE, so a FALSE seen after the close can only have been recorded during WM_DESTROY.
    BOOL bAlive = TRUE;
    // -1 matches no mode, so an unchanged value shows that the page was never destroyed.
    int nMode = -1;
};
PageDestroyWitness g_witness;

// Records before forwarding, so the state captured is what the page sees as its own destruction
// begins, before its handler runs.
LRESULT CALLBACK WitnessPageDestroy(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_DESTROY) {
        g_witness.bDestroyed = true;
        g_witness.bAlive = IsMainWindowAlive();
        g_witness.nMode = GetCommMode();
    }
    return CallWindowProcA(g_witness.pfnPageProc, hWnd, nMsg, wParam, lParam);
}

// Starts the application as the program does, with every box answered OK.
class ShellApp : public ::testing::Test
{
protected:
    // A stored language of 0 means "remove the value", so a test cannot store 0 itself. The frame
    // handle is kept in m_hFrame because g_pMainFrame is null once the window is gone. PumpPending
    // runs the work posted during start-up, such as the first paint, before the test checks
    // anything.
    void Start(DWORD dwStoredLanguage = 0)
    {
        if (dwStoredLanguage)
            StoreLanguageId(dwStoredLanguage);
        else
            ForgetLanguageId();
        ASSERT_TRUE(g_app.InitInstance());
        ASSERT_NE(nullptr, g_pMainFrame);
        m_hFrame = g_pMainFrame->m_hWnd;
        PumpPending();
    }

    void TearDown() override
    {
        // The frame object is gone with its window; the handle tells.
        if (m_hFrame && IsWindow(m_hFrame))
            SendMessageA(m_hFrame, WM_CLOSE, 0, 0);
        // Runs after every test, whatever it stored, so no LanguageId value outlives the suite in
        // the user's registry.
        ForgetLanguageId();
    }

    // Dereferences g_pMainFrame, which is null after a close, so tests that close the window read
    // the handle first.
    HWND Frame() const { return g_pMainFrame->m_hWnd; }
    CRightListView* Host() const { return g_pMainFrame->GetRightView(); }

    // Looks up the item by command id. An id missing from the menu gives 0xFFFFFFFF, every bit
    // set, so checks against MF_CHECKED count on the id being present.
    UINT MenuState(UINT nId) const
    {
        return GetMenuState(::GetMenu(Frame()), nId, MF_BYCOMMAND);
    }

    // The Options popup, opened as the user opens it.
    HMENU OpenOptionsMenu()
    {
        // Options is taken by position, the third top-level item, so reordering the menu bar
        // changes what this returns.
        HMENU hOptions = GetSubMenu(::GetMenu(Frame()), 2);
        // Position 2 with FALSE (not the window menu) lets the frame's popup handlers run; the
        // Languages submenu is built and checked there.
        g_pMainFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hOptions), MAKELPARAM(2, FALSE));
        return hOptions;
    }

    HMENU LanguagesSubmenu(HMENU hOptions) const
    {
        // The zero initialiser leaves hSubMenu null when the id is not found or the item has no
        // submenu.
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_SUBMENU;
        // FALSE means the item is looked up by command id, not by position.
        GetMenuItemInfoA(hOptions, ID_OPTIONS_LANGUAGES, FALSE, &info);
        return info.hSubMenu;
    }

    void PressNavButton(UINT nId)
    {
        // m_arrButtons is indexed by the navigation control id itself. BM_CLICK presses the button
        // synchronously, and the pump then runs what the press posted.
        g_pLeftView->m_arrButtons[nId].SendMessage(BM_CLICK);
        PumpPending();
    }

    // What the user was asked, beside the progress dialog of the device list's
    // automatic search, which the first tick after start may show.
    std::vector<AfxUserPrompt> Prompts() const
    {
        std::vector<AfxUserPrompt> prompts;
        for (const AfxUserPrompt& prompt : m_recorder.Prompts()) {
            // The progress dialog is dropped whether or not it appeared, so counts do not depend
            // on the timing of the first tick.
            if (!(prompt.kind == AfxPromptKind::Dialog && prompt.nDialogId == IDD_PROGRES))
                prompts.push_back(prompt);
        }
        return prompts;
    }

    // Each test gets a new fixture object and so a new recorder; prompts from earlier tests are
    // not counted.
    PromptRecorder m_recorder;
    HWND m_hFrame = nullptr;
};

TEST_F(ShellApp, TitleIsExactlyTheProgramNameAlsoAfterIdle)
{
    Start();
    // Compared as a whole, so any suffix such as a document name fails the check.
    EXPECT_EQ("KT47Config", WindowText(Frame()));
    // Calls OnIdle with lCount 0, 1, 2 and so on until it returns FALSE, as the idle phase of a
    // message loop does.
    for (LONG lCount = 0; g_app.OnIdle(lCount); ++lCount) {
    }
    PumpPending();
    EXPECT_EQ("KT47Config", WindowText(Frame()));
    EXPECT_TRUE(IsWindowVisible(Frame()));
}

TEST_F(ShellApp, AboutShowsDialog100AndChangesNothing)
{
    Start();
    g_pMainFrame->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    ASSERT_EQ(1u, Prompts().size());
    EXPECT_EQ(AfxPromptKind::Dialog, Prompts()[0].kind);
    EXPECT_EQ(static_cast<UINT>(IDD_ABOUTBOX), Prompts()[0].nDialogId);
    // Page 0 is still current: showing About did not navigate.
    EXPECT_EQ(0, Host()->m_nCurrentPage);
    EXPECT_EQ("KT47Config", WindowText(Frame()));
}

TEST_F(ShellApp, StartsInModbusTcpModeWithTheDeviceListShown)
{
    Start();
    EXPECT_EQ(COMM_MODE_MODBUS_TCP, g_pMainFrame->m_nCommMode.load());
    EXPECT_TRUE(MenuState(ID_COMM_MODBUS_TCP) & MF_CHECKED);
    EXPECT_FALSE(MenuState(ID_COMM_USB) & MF_CHECKED);

    CRightListView* pHost = Host();
    ASSERT_EQ(5u, pHost->m_arrPages.size());
    EXPECT_EQ(0, pHost->m_nCurrentPage);
    // 1 is the selection value of the device-list button, and it goes with page 0.
    EXPECT_EQ(1, CFinder::GetSelectedButton());
    // Exactly one page is visible, the one at index 0.
    for (size_t i = 0; i < pHost->m_arrPages.size(); ++i)
        EXPECT_EQ(i == 0, IsWindowVisible(pHost->m_arrPages[i].pWnd->m_hWnd) != FALSE) << "page " << i;
    // The first paint shows the device list's button as selected.
    EXPECT_EQ(1, g_pLeftView->m_arrButtons[IDC_NAV_DEVICE_LIST].m_nSelected);
}

TEST_F(ShellApp, HostCreatesTheFivePagesInOrderWithOneId)
{
    Start();
    CRightListView* pHost = Host();
    const std::vector<CWnd*> expected = { &pHost->m_wndFinder, &pHost->m_wndConfigureIp,
                                          &pHost->m_wndConfigureNetwork, &pHost->m_wndArchiveLoad,
                                          &pHost->m_wndDataPresentation };
    RECT rectHost;
    GetClientRect(pHost->m_hWnd, &rectHost);
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(expected[i], pHost->m_arrPages[i].pWnd);
        HWND hPage = expected[i]->m_hWnd;
        ASSERT_TRUE(IsWindow(hPage));
        // All five pages share the child id IDC_PAGE; the host tells them apart by their order in
        // m_arrPages.
        EXPECT_EQ(IDC_PAGE, GetDlgCtrlID(hPage));
        EXPECT_EQ(pHost->m_hWnd, GetParent(hPage));
        RECT rectPage;
        GetClientRect(hPage, &rectPage);
        // Right and bottom of a client rect are its width and height, so every page fills the
        // host.
        EXPECT_EQ(rectHost.right, rectPage.right) << "page " << i;
        EXPECT_EQ(rectHost.bottom, rectPage.bottom) << "page " << i;
    }
    // Created in page order: each later page lies above the one before.
    for (size_t i = 1; i < expected.size(); ++i)
        EXPECT_EQ(expected[i - 1]->m_hWnd, GetWindow(expected[i]->m_hWnd, GW_HWNDNEXT));
}

TEST_F(ShellApp, NavigationTellsEveryPageAndShowsTheButtonsPage)
{
    Start();
    PressNavButton(IDC_NAV_SERIAL_PORT);
    // Every page class receives the same selection value. The serial-port button gives 3 and shows
    // page 2 (m_wndConfigureNetwork); the Ethernet button below gives 2 and page 1.
    EXPECT_EQ(3, CFinder::GetSelectedButton());
    EXPECT_EQ(3, CConfigure_IP::GetSelectedButton());
    EXPECT_EQ(3, CConfigure_Network::GetSelectedButton());
    EXPECT_EQ(3, CArchive_Load::GetSelectedButton());
    EXPECT_EQ(3, CData_Presentation::GetSelectedButton());
    EXPECT_EQ(2, Host()->m_nCurrentPage);
    EXPECT_TRUE(IsWindowVisible(Host()->m_wndConfigureNetwork.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(Host()->m_wndFinder.m_hWnd));
    // The old button is drawn unselected and the pressed one selected, so only one is marked at a
    // time.
    EXPECT_EQ(0, g_pLeftView->m_arrButtons[IDC_NAV_DEVICE_LIST].m_nSelected);
    EXPECT_EQ(1, g_pLeftView->m_arrButtons[IDC_NAV_SERIAL_PORT].m_nSelected);

    PressNavButton(IDC_NAV_ETHERNET);
    EXPECT_EQ(1, Host()->m_nCurrentPage);
    // The host stays the active view; only the page inside it changes.
    EXPECT_EQ(static_cast<CView*>(Host()), g_pMainFrame->GetActiveView());
    EXPECT_TRUE(IsWindowVisible(Host()->m_wndConfigureIp.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(Host()->m_wndConfigureNetwork.m_hWnd));
    EXPECT_EQ(2, CData_Presentation::GetSelectedButton());
}

TEST_F(ShellApp, ClosingAsksNothing)
{
    Start();
    HWND hFrame = Frame();
    SendMessageA(hFrame, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hFrame));
    // Any prompt other than the progress dialog fails the test and is reported with its text and
    // ids.
    for (const AfxUserPrompt& prompt : Prompts())
        ADD_FAILURE() << "asked: " << prompt.strText.str() << " (text " << prompt.nTextId << ", dialog "
                      << prompt.nDialogId << ")";
}

// The pages' workers read the mode after the user may have closed the window:
// they must meet no frame at all, not a freed one.
TEST_F(ShellApp, ClosedMainWindowLeavesNothingToRead)
{
    Start();
    EXPECT_TRUE(IsMainWindowAlive());
    // Switching to USB first makes the later Modbus TCP readings show a reset on close, not the
    // value from start-up.
    g_pMainFrame->SendMessage(WM_COMMAND, ID_COMM_USB);
    ASSERT_EQ(COMM_MODE_USB, GetCommMode());

    // Seen from a page as the window goes: the frame has already withdrawn.
    HWND hPage = Host()->m_wndFinder.m_hWnd;
    // Subclasses only the device-list page; the returned old procedure is what WitnessPageDestroy
    // forwards to.
    g_witness.pfnPageProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hPage, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WitnessPageDestroy)));

    SendMessageA(Frame(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(m_hFrame));
    EXPECT_TRUE(g_witness.bDestroyed);
    // The page is destroyed after the frame has already reported itself gone and put the mode back
    // to Modbus TCP.
    EXPECT_FALSE(g_witness.bAlive);
    EXPECT_EQ(COMM_MODE_MODBUS_TCP, g_witness.nMode);
    // The global frame pointer is cleared, so readers find null rather than a destroyed object.
    EXPECT_EQ(nullptr, g_pMainFrame);
    EXPECT_FALSE(IsMainWindowAlive());
    EXPECT_EQ(COMM_MODE_MODBUS_TCP, GetCommMode());
}

TEST_F(ShellApp, ArchiveButtonStaysDisabled)
{
    Start();
    // The sequence ends on the device list, which is why page 0 is expected.
    for (UINT nId : { IDC_NAV_ETHERNET, IDC_NAV_SERIAL_PORT, IDC_NAV_DEVICE_LIST })
        PressNavButton(nId);
    EXPECT_FALSE(IsWindowEnabled(g_pLeftView->m_arrButtons[IDC_NAV_ARCHIVE].m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(g_pLeftView->m_arrButtons[IDC_NAV_ETHERNET].m_hWnd));
    EXPECT_EQ(0, Host()->m_nCurrentPage);
}

TEST_F(ShellApp, NavigationButtonsSitAtTheirPlacesAcrossThePane)
{
    Start();
    RECT rectPane;
    GetClientRect(g_pLeftView->m_hWnd, &rectPane);
    // The pane is 160 pixels wide at start-up.
    EXPECT_EQ(160, rectPane.right);
    // Button 1 spans 0 to 50, leaving a 32-pixel gap to 82. Buttons 2 and 3 touch (82+50 = 132),
    // and button 3 ends at 182, leaving another 32 pixels before 214.
    const int aTops[] = { 0, 82, 132, 214 };
    for (UINT nId = 1; nId <= 4; ++nId) {
        RECT rect;
        GetWindowRect(g_pLeftView->m_arrButtons[nId].m_hWnd, &rect);
        // A null source means screen coordinates; the rect is converted as two POINTs into pane
        // client coordinates.
        MapWindowPoints(nullptr, g_pLeftView->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(aTops[nId - 1], rect.top) << "button " << nId;
        EXPECT_EQ(50, rect.bottom - rect.top);
        EXPECT_EQ(rectPane.right, rect.right - rect.left);
    }
}

TEST_F(ShellApp, ModeSwitchResetsThePagesBeforeItGivesThemTheirRequests)
{
    Start();
    // Gives both configuration pages a device, so a zero device IP afterwards shows that the
    // switch reset them.
    Host()->m_wndConfigureIp.SetDevice(0x0100A8C0, 1, 502);
    Host()->m_wndConfigureNetwork.SetDevice(0x0100A8C0, 1, 502);
    // A pending TCP load request must be cleared by the switch to USB (checked below).
    Host()->m_wndConfigureIp.SetTcpLoadRequest(1);

    g_pMainFrame->SendMessage(WM_COMMAND, ID_COMM_USB);
    EXPECT_EQ(COMM_MODE_USB, g_pMainFrame->m_nCommMode.load());
    EXPECT_EQ(COMM_MODE_USB, GetCommMode());
    EXPECT_TRUE(MenuState(ID_COMM_USB) & MF_CHECKED);
    EXPECT_FALSE(MenuState(ID_COMM_MODBUS_TCP) & MF_CHECKED);
    EXPECT_EQ(0u, CConfigure_IP::GetDeviceIp());
    EXPECT_EQ(0u, CConfigure_Network::GetDeviceIp());
    // The USB load requests are set after the reset; otherwise the reset would clear them again.
    EXPECT_EQ(1, CConfigure_IP::GetUsbLoadRequest());
    EXPECT_EQ(1, CConfigure_Network::GetUsbLoadRequest());
    EXPECT_EQ(0, CConfigure_IP::GetTcpLoadRequest());
    EXPECT_EQ(1, CFinder::GetUsbSearchRequest());

    // Choosing the mode again repeats every step.
    Host()->m_wndConfigureIp.SetSerialPort("COM 3");
    g_pMainFrame->SendMessage(WM_COMMAND, ID_COMM_USB);
    EXPECT_TRUE(CConfigure_IP::GetSerialPort().IsEmpty());
    EXPECT_EQ(1, CConfigure_IP::GetUsbLoadRequest());

    // Back to Modbus TCP: TCP requests are set, the USB requests are cleared, and the finder's
    // automatic search is marked not done.
    g_pMainFrame->SendMessage(WM_COMMAND, ID_COMM_MODBUS_TCP);
    EXPECT_EQ(COMM_MODE_MODBUS_TCP, g_pMainFrame->m_nCommMode.load());
    EXPECT_EQ(COMM_MODE_MODBUS_TCP, GetCommMode());
    EXPECT_TRUE(MenuState(ID_COMM_MODBUS_TCP) & MF_CHECKED);
    EXPECT_FALSE(MenuState(ID_COMM_USB) & MF_CHECKED);
    EXPECT_EQ(1, CConfigure_IP::GetTcpLoadRequest());
    EXPECT_EQ(1, CConfigure_Network::GetTcpLoadRequest());
    EXPECT_EQ(0, CConfigure_IP::GetUsbLoadRequest());
    EXPECT_EQ(0, CFinder::GetUsbSearchRequest());
    EXPECT_EQ(0, CFinder::IsAutoSearchDone());
}

TEST_F(ShellApp, WindowCannotBecomeSmallerThan940By700)
{
    Start();
    // SWP_NOMOVE and SWP_NOZORDER change only the size; the requested 300 by 200 ends up at 940 by
    // 700.
    SetWindowPos(Frame(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    RECT rect;
    GetWindowRect(Frame(), &rect);
    EXPECT_EQ(940, rect.right - rect.left);
    EXPECT_EQ(700, rect.bottom - rect.top);
}

TEST_F(ShellApp, NavigationPaneKeepsItsWidth)
{
    Start();
    SetWindowPos(Frame(), nullptr, 0, 0, 1200, 800, SWP_NOMOVE | SWP_NOZORDER);
    PumpPending();
    RECT rect;
    GetClientRect(g_pLeftView->m_hWnd, &rect);
    EXPECT_EQ(160, rect.right);

    // The user drags the divider far to the right; it stays where it was.
    HWND hSplitter = g_pMainFrame->m_wndSplitter.m_hWnd;
    // x 163 lies just past the pane's 160 pixels, on the divider between the two views.
    const int xBar = 163;
    SendMessageA(hSplitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(xBar, 100));
    SendMessageA(hSplitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 100));
    SendMessageA(hSplitter, WM_LBUTTONUP, 0, MAKELPARAM(500, 100));
    PumpPending();
    GetClientRect(g_pLeftView->m_hWnd, &rect);
    EXPECT_EQ(160, rect.right);
}

// Counts WM_SHOWPAGE messages sent on this thread while CountShowPage is installed.
int g_nShowPageCount = 0;

// WH_CALLWNDPROC sees only sent messages, so this counts the pages shown through SendMessage, not
// messages posted to the queue.
LRESULT CALLBACK CountShowPage(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_SHOWPAGE)
        ++g_nShowPageCount;
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TEST_F(ShellApp, DoubleClickOnANavigationButtonIsTwoPresses)
{
    Start();
    // Installed on this thread only, after Start, so the pages shown at start-up are not counted.
    HHOOK hHook = SetWindowsHookExA(WH_CALLWNDPROC, CountShowPage, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hHook);
    HWND hButton = g_pLeftView->m_arrButtons[IDC_NAV_ETHERNET].m_hWnd;
    // The second click's press arrives as a double click.
    for (UINT nMsg : { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP })
        PostMessageA(hButton, nMsg, nMsg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(10, 10));
    // Each posted message passes through the application's PreTranslateMessage, as it would in the
    // program's own message loop.
    PumpPending([](MSG* pMsg) { return g_app.PreTranslateMessage(pMsg); });
    UnhookWindowsHookEx(hHook);
    // Two page shows: the WM_LBUTTONDBLCLK counts as the second press, not as a lost click.
    EXPECT_EQ(2, g_nShowPageCount);
    // Both presses were on Ethernet, so page 1 is current.
    EXPECT_EQ(1, Host()->m_nCurrentPage);
}

TEST_F(ShellApp, LanguagesSubmenuIsBuiltOnceWithTheRunningLanguageChecked)
{
    Start();
    HMENU hSubmenu = LanguagesSubmenu(OpenOptionsMenu());
    ASSERT_NE(nullptr, hSubmenu);
    // The program's own language and the Polish library beside this test.
    ASSERT_EQ(2, GetMenuItemCount(hSubmenu));
    EXPECT_EQ(static_cast<UINT>(ID_LANGUAGE_FIRST), GetMenuItemID(hSubmenu, 0));
    EXPECT_EQ(static_cast<UINT>(ID_LANGUAGE_FIRST + 1), GetMenuItemID(hSubmenu, 1));
    // Item 0, the program's own language, is checked because nothing was stored before Start.
    EXPECT_TRUE(GetMenuState(hSubmenu, 0, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(hSubmenu, 1, MF_BYPOSITION) & MF_CHECKED);

    // Opening the popup again gives the same submenu with no added items, so it is built only
    // once.
    EXPECT_EQ(hSubmenu, LanguagesSubmenu(OpenOptionsMenu()));
    EXPECT_EQ(2, GetMenuItemCount(hSubmenu));
}

TEST_F(ShellApp, ChoosingALanguageStoresItAndAsksForARestartInThatLanguage)
{
    Start();
    OpenOptionsMenu();
    g_pMainFrame->SendMessage(WM_COMMAND, ID_LANGUAGE_FIRST + 1);
    // The second entry stores 0x0415 under LanguageId.
    EXPECT_EQ(0x0415u, StoredLanguageId());
    ASSERT_EQ(1u, Prompts().size());
    EXPECT_NE(std::string::npos, std::string(Prompts()[0].strText).find("KT47Config"));
    // The notice comes in the chosen language: it names the program but lacks the own-language
    // wording.
    EXPECT_EQ(std::string::npos, std::string(Prompts()[0].strText).find("Please restart"));
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONINFORMATION), Prompts()[0].nType);
    // The running program keeps its language.
    CString strText;
    strText.LoadString(IDS_SERIAL_PORT);
    // Strings still load in the language the program started with; the change takes effect only at
    // the next start.
    EXPECT_EQ("Serial port", std::string(strText));

    g_pMainFrame->SendMessage(WM_COMMAND, ID_LANGUAGE_FIRST);
    EXPECT_EQ(0x0409u, StoredLanguageId());
    ASSERT_EQ(2u, Prompts().size());
    // The first entry stores 0x0409 and asks in the program's own wording.
    EXPECT_EQ("Please restart KT47Config", std::string(Prompts()[1].strText));

    // Past the listed languages nothing happens.
    g_pMainFrame->SendMessage(WM_COMMAND, ID_LANGUAGE_FIRST + 2);
    // An id one past the list stores nothing and shows no prompt.
    EXPECT_EQ(2u, Prompts().size());
}

TEST_F(ShellApp, StoredLanguageWithItsLibraryIsTheOneInUse)
{
    // The stored id is read at start-up, and its library supplies the button text.
    Start(0x0415);
    EXPECT_EQ(0x0415, g_app.m_language.m_wLanguage);
    EXPECT_NE(nullptr, g_app.m_language.m_hLanguageDll);
    EXPECT_EQ("Port szeregowy", WindowText(g_pLeftView->m_arrButtons[IDC_NAV_SERIAL_PORT].m_hWnd));
    HMENU hSubmenu = LanguagesSubmenu(OpenOptionsMenu());
    // Position 1 is checked and position 0 is not, so only the running language is marked.
    EXPECT_TRUE(GetMenuState(hSubmenu, 1, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(hSubmenu, 0, MF_BYPOSITION) & MF_CHECKED);
}

// The same start-up, run once for each stored DWORD given below.
class ShellAppStoredValue : public ShellApp, public ::testing::WithParamInterface<DWORD> {};

TEST_P(ShellAppStoredValue, AnyStoredValueStartsInALanguageThatExists)
{
    Start(GetParam());
    // None of the values has a library, so start-up falls back to 0x0409 and its texts.
    EXPECT_EQ(0x0409, g_app.m_language.m_wLanguage);
    EXPECT_EQ("Serial port", WindowText(g_pLeftView->m_arrButtons[IDC_NAV_SERIAL_PORT].m_hWnd));
    // What is stored is left for the user to change.
    EXPECT_EQ(GetParam(), StoredLanguageId());
}

// A language without a library, one that is no language, and values no language id fits.
INSTANTIATE_TEST_SUITE_P(ShellApp, ShellAppStoredValue,
                         ::testing::Values(0x0807u, 0x03FFu, 0xFFFFFFFFu, 0x7FFF0000u));

} // namespace
