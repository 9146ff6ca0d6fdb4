/*
 * Drives PageOperation's progress runs and its wait ticks on the test thread, with a plain window
 * standing in for the page. StartProgressThread begins a run whose worker shows the progress
 * dialog and calls the hide callback, and EndProgress closes it. The tests check that extra or
 * early ends do not cut short a later run. They check that a run ended before its worker came, or
 * begun on a destroyed window, never reaches the page. OnWaitTick ends a wait when bConnectDone is
 * set or after 30 ticks, resetting the state each time.
 */
#include "pages/shared/PageOperation.h"
#include "comm/CEthernetConnection.h"
#include "widgets/CProgresLong.h"
#include "support/MessagePump.h"
#include <gtest/gtest.h>
#include <atomic>

namespace {

// Calls of the hide callback since SetUp; each test compares it with the runs that reached the
// page.
std::atomic<int> g_nHides{0};

void CountHide()
{
    ++g_nHides;
}

// File-level like a page's own objects: workers may outlast a test's fixture.
ConfigPageState g_state;
CProgresLong g_dlgProgress;
CEthernetConnection g_connection;
CWnd g_anchor;
PageOperation g_operation(g_state, g_dlgProgress, g_connection, g_anchor, CountHide);

// A page's file-level objects, with a window of the test's thread standing in
// for the page's buttons.
class PageOperationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_nHides = 0;
        CreateAnchor();
    }

    void TearDown() override
    {
        m_operation.EndProgress();
        // Ends any run and pumps until the dialog is hidden before destroying the anchor, so the
        // next test starts with no dialog up.
        EXPECT_TRUE(PumpUntil([&] { return !DialogUp(); }));
        m_anchor.DestroyWindow();
    }

    void CreateAnchor()
    {
        ASSERT_TRUE(m_anchor.CreateEx(0, AfxRegisterWndClass(0), "page", WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                                      nullptr));
    }

    // The dialog counts as up only when its window exists and is visible.
    bool DialogUp() const { return m_dlgProgress.m_hWnd && ::IsWindowVisible(m_dlgProgress.m_hWnd); }

    // A run's worker comes only after the one before has let the dialog go.
    void RunUntilUp()
    {
        m_operation.StartProgressThread(TRUE);
        ASSERT_TRUE(PumpUntil([&] { return DialogUp(); }));
    }

    ConfigPageState& m_state = g_state;
    CProgresLong& m_dlgProgress = g_dlgProgress;
    CEthernetConnection& m_connection = g_connection;
    CWnd& m_anchor = g_anchor;
    PageOperation& m_operation = g_operation;
};

TEST_F(PageOperationTest, ASecondEndOfARunLeavesTheNextRunOpen)
{
    RunUntilUp();
    m_operation.EndProgress();
    m_operation.EndProgress();
    ASSERT_TRUE(PumpUntil([&] { return !DialogUp(); }));

    RunUntilUp();
    const int nTicks = g_nProgresLongTicks;
    // Ten progress ticks pass with the second run's dialog still shown, so neither earlier
    // EndProgress reached it; the two hides are one per run.
    ASSERT_TRUE(PumpUntil([&] { return g_nProgresLongTicks >= nTicks + 10; }));
    EXPECT_TRUE(DialogUp());
    EXPECT_EQ(2, g_nHides);
}

TEST_F(PageOperationTest, AnEndWithoutARunEndsNothingLater)
{
    m_operation.EndProgress();
    RunUntilUp();
    m_operation.EndProgress();
    ASSERT_TRUE(PumpUntil([&] { return !DialogUp(); }));
    // A restart ends the progress it never started.
    m_operation.EndProgress();
    RunUntilUp();
    const int nTicks = g_nProgresLongTicks;
    ASSERT_TRUE(PumpUntil([&] { return g_nProgresLongTicks >= nTicks + 10; }));
    EXPECT_TRUE(DialogUp());
}

TEST_F(PageOperationTest, ARunEndedBeforeItsWorkerCameNeitherShowsNorHidesThePage)
{
    // Over USB the whole transfer can be over before the worker runs.
    m_operation.StartProgressThread(FALSE);
    // Ended before its worker came, this run must not hide the page, leaving the count at 1 from
    // the run after it.
    m_operation.EndProgress();
    RunUntilUp();
    EXPECT_EQ(1, g_nHides);
}

TEST_F(PageOperationTest, NoWorkerReachesAPageWhoseWindowHasGone)
{
    m_operation.StartProgressThread(TRUE);
    // The first run's window is gone before its worker arrives; only the run on the new window
    // hides the page.
    m_anchor.DestroyWindow();
    CreateAnchor();
    RunUntilUp();
    EXPECT_EQ(1, g_nHides);
}

TEST_F(PageOperationTest, TheWaitGoesOnUntilTheFlagOrThirtyTicks)
{
    struct Case
    {
        BOOL bAwaitConnect;
        int nTicksBeforeFlag;   // -1: the flag never comes
        int nTicksToEnd;
        PageOperation::WaitStep end;
    };
    const Case cases[] = {
        {FALSE, -1, 1, PageOperation::WAIT_READY},
        {TRUE, 0, 1, PageOperation::WAIT_READY},
        {TRUE, 30, 31, PageOperation::WAIT_READY},
        {TRUE, -1, 31, PageOperation::WAIT_TIMED_OUT},
    };
    for (const Case& c : cases) {
        m_operation.StartProgressThread(c.bAwaitConnect);
        int nTicks = 0;
        PageOperation::WaitStep step = PageOperation::WAIT_GOES_ON;
        // The cap of 100 stops a wait that never ends from looping forever. For example, with the
        // flag set when nTicks is 30, the 31st call returns WAIT_READY. With no flag, the 31st
        // call returns WAIT_TIMED_OUT.
        while (step == PageOperation::WAIT_GOES_ON && nTicks < 100) {
            if (nTicks == c.nTicksBeforeFlag)
                m_state.bConnectDone = 1;
            step = m_operation.OnWaitTick();
            ++nTicks;
        }
        EXPECT_EQ(c.end, step) << c.nTicksBeforeFlag;
        EXPECT_EQ(c.nTicksToEnd, nTicks) << c.nTicksBeforeFlag;
        // Every wait counts from zero again.
        EXPECT_EQ(0, m_state.nWaitTicks);
        EXPECT_EQ(0, m_state.bConnectDone);
        m_operation.EndProgress();
    }
}

} // namespace
