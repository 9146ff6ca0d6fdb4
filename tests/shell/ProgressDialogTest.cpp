/*
 * Tests two progress dialogs. CProgres closes itself after a fixed number of ticks. CProgresLong
 * runs until EndProgress is called, before or during its run and from another thread. A
 * WH_CALLWNDPROC hook on the test thread watches every PBM_SETPOS sent to a progress bar there and
 * records how many came and the highest position. The global tick counters g_nProgresTicks and
 * g_nProgresLongTicks show how far the dialogs ran.
 */
#include "widgets/CProgres.h"
#include "widgets/CProgresLong.h"
#include "support/MessagePump.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <atomic>
#include <thread>

namespace {

// Watches every position a progress bar of this thread is given.
std::atomic<int> g_nHighestPosition{-1};
std::atomic<int> g_nPositions{0};

// The hook sees each sent message before the window procedure does. It counts only windows of the
// progress class, so PBM_SETPOS values sent to other controls are ignored.
LRESULT CALLBACK WatchProgress(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* pCall = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && pCall->message == PBM_SETPOS) {
        char szClass[64] = "";
        GetClassNameA(pCall->hwnd, szClass, sizeof szClass);
        if (lstrcmpiA(szClass, PROGRESS_CLASSA) == 0) {
            ++g_nPositions;
            if (static_cast<int>(pCall->wParam) > g_nHighestPosition)
                g_nHighestPosition = static_cast<int>(pCall->wParam);
        }
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TEST(CProgres, ClosesItselfAfterExactlyThirtyTicks)
{
    // The hook covers only this thread, where the modal loop of CProgres runs.
    HHOOK hHook = SetWindowsHookExA(WH_CALLWNDPROC, WatchProgress, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hHook);
    CProgres dialog;
    EXPECT_EQ(IDOK, dialog.DoModal());
    UnhookWindowsHookEx(hHook);
    EXPECT_EQ(30, g_nProgresTicks);
    // Position 1 at opening, then 0 to 29 on the ticks: the bar never shows 30.
    EXPECT_EQ(31, g_nPositions);
    EXPECT_EQ(29, g_nHighestPosition);
}

TEST(CProgresLong, EndedBeforeItRunsStillEnds)
{
    CProgresLong dialog;
    // EndProgress is called before DoModal. The dialog must still open and close with IDOK, well
    // before 50 ticks.
    dialog.EndProgress();
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_LT(g_nProgresLongTicks, 50);
}

TEST(CProgresLong, EndedFromAnotherThreadWhileItRuns)
{
    CProgresLong dialog;
    std::atomic<INT_PTR> nResult{0};
    // DoModal runs on the worker while this thread keeps pumping, for up to 10000 ms, until five
    // ticks have passed.
    std::thread worker([&] { nResult = dialog.DoModal(); });
    ASSERT_TRUE(PumpUntil([] { return g_nProgresLongTicks >= 5; }, 10000));
    dialog.EndProgress();
    worker.join();
    EXPECT_EQ(IDOK, nResult);
}

TEST(CProgresLong, StaysOpenWithAFullBarUntilEnded)
{
    CProgresLong dialog;
    std::atomic<INT_PTR> nResult{0};
    std::thread worker([&] { nResult = dialog.DoModal(); });
    // By 105 ticks the bar is full at 100. The dialog must stay open and nResult must stay 0,
    // showing DoModal has not returned.
    ASSERT_TRUE(PumpUntil([] { return g_nProgresLongTicks >= 105; }, 10000));
    EXPECT_TRUE(IsWindow(dialog.m_hWnd));
    EXPECT_EQ(100, dialog.m_progress.SendMessage(PBM_GETPOS, 0, 0));
    EXPECT_EQ(0, nResult);
    dialog.EndProgress();
    worker.join();
    EXPECT_EQ(IDOK, nResult);
}

} // namespace
