/*
 * Tests two widgets without starting the application. A CColorStatic sits on a plain top-level
 * CWnd and is checked through the WM_CTLCOLORSTATIC reply its page gives and through a painted
 * picture of itself. A CFolderDialog runs modally while a WH_CALLWNDPROCRET hook clicks one of its
 * buttons as soon as WM_INITDIALOG has been handled.
 */
#include "widgets/CColorStatic.h"
#include "widgets/CFolderDialog.h"
#include <gtest/gtest.h>
#include <string>

namespace {

int g_nColourQueries = 0;

// WH_CALLWNDPROC on this thread sees each sent WM_CTLCOLORSTATIC, which is how a repaint of the
// static is detected.
LRESULT CALLBACK CountColourQueries(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_CTLCOLORSTATIC)
        ++g_nColourQueries;
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

class ColorStaticTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The page has no colour handling of its own, so whatever colours WM_CTLCOLORSTATIC
        // returns come from the static.
        ASSERT_TRUE(m_page.CreateEx(0, AfxRegisterWndClass(0), "page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                    400, 200, nullptr, nullptr));
        m_pStatic = new CColorStatic;
        ASSERT_TRUE(m_pStatic->Create("Files to download", WS_CHILD | WS_VISIBLE | SS_LEFT,
                                      CRect(10, 10, 200, 30), &m_page, 4120));
    }

    void TearDown() override
    {
        // Destroying the page also destroys its child window, so the CColorStatic object can then
        // be deleted.
        m_page.DestroyWindow();
        delete m_pStatic;
    }

    // The static paints itself into a picture of its size: the colour of its
    // bottom right corner, where the text does not reach.
    COLORREF PaintedCorner() const
    {
        RECT rect = {};
        GetClientRect(m_pStatic->GetSafeHwnd(), &rect);
        HDC hScreen = GetDC(nullptr);
        HDC hPicture = CreateCompatibleDC(hScreen);
        // The bitmap is compatible with the screen, so GetPixel returns the colour as painted
        // rather than one reduced to a monochrome memory default.
        HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, rect.right, rect.bottom);
        ReleaseDC(nullptr, hScreen);
        HGDIOBJ hOld = SelectObject(hPicture, hBitmap);
        // PRF_ERASEBKGND makes the background be drawn as well, which is what the corner pixel
        // samples.
        m_pStatic->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hPicture), PRF_CLIENT | PRF_ERASEBKGND);
        const COLORREF colour = GetPixel(hPicture, rect.right - 2, rect.bottom - 2);
        SelectObject(hPicture, hOld);
        DeleteObject(hBitmap);
        DeleteDC(hPicture);
        return colour;
    }

    CWnd m_page;
    CColorStatic* m_pStatic = nullptr;
};

TEST_F(ColorStaticTest, PaintsItsOwnColoursThroughThePage)
{
    m_pStatic->SetBkColor(RGB(244, 244, 244));
    HDC hDC = CreateCompatibleDC(nullptr);
    // The page is asked the same question Windows asks when it draws the static; the reply is an
    // HBRUSH.
    const LRESULT brush = m_page.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC),
                                             reinterpret_cast<LPARAM>(m_pStatic->GetSafeHwnd()));
    EXPECT_EQ(RGB(244, 244, 244), GetBkColor(hDC));
    EXPECT_EQ(RGB(0, 0, 0), GetTextColor(hDC));
    LOGBRUSH info = {};
    // The brush must be solid in the set colour, so the area outside the text matches the text's
    // background.
    GetObjectA(reinterpret_cast<HBRUSH>(brush), sizeof info, &info);
    EXPECT_EQ(RGB(244, 244, 244), info.lbColor);
    DeleteDC(hDC);
}

TEST_F(ColorStaticTest, NewBackgroundIsPaintedAtOnce)
{
    HHOOK hHook = SetWindowsHookExA(WH_CALLWNDPROC, CountColourQueries, nullptr, GetCurrentThreadId());
    // Pending paints are finished first, so colour queries counted afterwards come only from
    // SetBkColor.
    m_pStatic->UpdateWindow();
    g_nColourQueries = 0;
    m_pStatic->SetBkColor(RGB(10, 20, 30));
    // Unhooking right after SetBkColor means at least one counted query shows the repaint happened
    // at once, not later from the queue.
    UnhookWindowsHookEx(hHook);
    EXPECT_GE(g_nColourQueries, 1);
    EXPECT_EQ(RGB(10, 20, 30), PaintedCorner());
}

// The shell's own folder browser, as the user sees it: once it has set itself
// up, the hook presses one of its buttons.
int g_nFolderButton = IDOK;

// WH_CALLWNDPROCRET runs after WM_INITDIALOG has been handled, and the click is posted, so it
// arrives once the dialog's modal loop is running.
LRESULT CALLBACK PressWhenSetUp(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT& message = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (nCode == HC_ACTION && message.message == WM_INITDIALOG) {
        if (HWND hButton = GetDlgItem(message.hwnd, g_nFolderButton))
            PostMessageA(hButton, BM_CLICK, 0, 0);
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

INT_PTR BrowseAndPress(CFolderDialog& dialog, int nButton)
{
    // Chooses the button the hook presses: IDOK or IDCANCEL.
    g_nFolderButton = nButton;
    HHOOK hHook = SetWindowsHookExA(WH_CALLWNDPROCRET, PressWhenSetUp, nullptr, GetCurrentThreadId());
    const INT_PTR nResult = dialog.DoModal();
    UnhookWindowsHookEx(hHook);
    return nResult;
}

TEST(FolderDialog, OpensAtTheInitialFolderWhosePathOkGives)
{
    CFolderDialog dialog(nullptr, "C:\\windows", nullptr, BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE);
    EXPECT_EQ(IDOK, BrowseAndPress(dialog, IDOK));
    // OK with nothing changed returns the initial folder exactly as given.
    EXPECT_EQ("C:\\windows", std::string(dialog.GetFolderPath()));
}

TEST(FolderDialog, CancelGivesNoPath)
{
    CFolderDialog dialog(nullptr, "C:\\windows", nullptr, BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE);
    EXPECT_EQ(IDCANCEL, BrowseAndPress(dialog, IDCANCEL));
    // After Cancel the path is empty.
    EXPECT_EQ("", std::string(dialog.GetFolderPath()));
}

} // namespace
