// Clicks need the mouse capture, which another program's window may take, so
// these run on their own.
#include "widgets/CPageButton.h"
#include "support/MessagePump.h"
#include <gtest/gtest.h>

namespace {

// These are plain globals because the window procedure is a free function. SetUp sets both back to
// zero.
int g_nClicks = 0;
int g_nDoubleClicks = 0;

// Counts the button's click and double-click notifications that reach the page. Every message
// still gets default handling.
LRESULT CALLBACK CountClicks(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        ++g_nClicks;
    if (nMsg == WM_COMMAND && HIWORD(wParam) == BN_DOUBLECLICKED)
        ++g_nDoubleClicks;
    return DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

// A page that counts its button's notifications.
class PageButtonClick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = CountClicks;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KT47ClickCounter";
        // Registering a second time fails because the class already exists. The result is not
        // checked, so later tests reuse the class.
        RegisterClassA(&wc);
        m_hPage = CreateWindowA(wc.lpszClassName, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 100, nullptr,
                                nullptr, wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_hPage);
        ASSERT_TRUE(m_button.Create("Load configuration", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                    CRect(0, 0, 150, 30), CWnd::FromHandle(m_hPage), 1103));
        m_button.SetContent(0, nullptr, 1);
        m_button.SetToggle(1);
        g_nClicks = g_nDoubleClicks = 0;
    }

    void TearDown() override
    {
        m_button.DestroyWindow();
        DestroyWindow(m_hPage);
    }

    // As the program's message loop does: the window tree sees each message first.
    void Pump()
    {
        // Each queued message is offered to the page's window tree before dispatch, the way the
        // program's message loop does it.
        PumpPending([this](MSG* pMsg) { return CWnd::WalkPreTranslateTree(m_hPage, pMsg); });
    }

    HWND m_hPage = nullptr;
    CPageButton m_button;
};

TEST_F(PageButtonClick, StateIsExactlyFocusRightAfterAClick)
{
    // Sent messages run the button's handlers at once, so no pump is needed here.
    m_button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(1, m_button.m_bPressed);
    m_button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(0, m_button.m_bPressed);
    EXPECT_EQ(1, g_nClicks);
    // After the click the state holds only the focus bit: not pushed, and not left checked even
    // though the button is a toggle.
    EXPECT_EQ(BST_FOCUS, m_button.SendMessage(BM_GETSTATE, 0, 0));
}

TEST_F(PageButtonClick, ReleasedOutsideStaysPressedUntilReleaseAndDoesNotClick)
{
    m_button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Moving outside while the button is held keeps it pressed. Releasing outside sends no click.
    m_button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(250, 80));
    EXPECT_EQ(1, m_button.m_bPressed);
    m_button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(250, 80));
    EXPECT_EQ(0, m_button.m_bPressed);
    EXPECT_EQ(0, g_nClicks);
}

TEST_F(PageButtonClick, DoubleClickIsTwoClicks)
{
    // The messages are posted and wait in the queue until Pump dispatches them. The double-click
    // message must be handled as a second click.
    for (UINT nMsg : { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP })
        PostMessageA(m_button.m_hWnd, nMsg, nMsg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(5, 5));
    Pump();
    EXPECT_EQ(2, g_nClicks);
    EXPECT_EQ(0, g_nDoubleClicks);
}

} // namespace
