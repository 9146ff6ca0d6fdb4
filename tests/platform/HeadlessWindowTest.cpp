/*
 * Checks that windows work without a real display. A plain Win32 window class adds the values of a
 * private message to a counter reached through the window's user data. The test then pumps the
 * posted messages until a posted quit ends the loop.
 */
#include <gtest/gtest.h>
#include <windows.h>

namespace {

const UINT kPing = WM_APP + 7;

LRESULT CALLBACK CountingWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == kPing) {
        // The counter's address is stored in GWLP_USERDATA right after creation, so pings must
        // only be posted after that.
        auto* pCount = reinterpret_cast<int*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        *pCount += static_cast<int>(wParam);
        return 0;
    }
    return DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

// Every window test stands on this: under the null display driver a window is
// created, sized and receives posted messages through a message loop.
TEST(HeadlessWindow, CreatesAWindowAndPumpsMessages)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CountingWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KT47HeadlessProbe";
    ASSERT_NE(0, RegisterClassA(&wc));

    HWND hWnd = CreateWindowA(wc.lpszClassName, "probe", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                              nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, hWnd);
    int nCount = 0;
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&nCount));

    RECT rc = {};
    ASSERT_TRUE(GetWindowRect(hWnd, &rc));
    EXPECT_EQ(300, rc.right - rc.left);

    PostMessageA(hWnd, kPing, 2, 0);
    PostMessageA(hWnd, kPing, 3, 0);
    // Posted last, the quit comes after both pings, and GetMessageA returns 0 on it, which ends
    // the loop.
    PostMessageA(nullptr, WM_QUIT, 0, 0);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    // 2 + 3 from the two pings.
    EXPECT_EQ(5, nCount);
    DestroyWindow(hWnd);
}

} // namespace
