/*
 * Tests that window calls made from worker threads run on the window's own thread. CTimerProbe
 * counts ticks of timer 13 and records the thread that handled them. Worker runs one function on a
 * thread started by AfxBeginThread and sets done when that function returns. The main thread keeps
 * pumping messages while the worker runs, either directly or through a dialog's modal loop,
 * because the worker's calls are served through those messages.
 */
#include "FrameworkTestIds.h"
#include "support/MessagePump.h"
#include "support/PromptRecorder.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"
#include <gtest/gtest.h>
#include <atomic>

namespace {

class CTimerProbe : public CWnd
{
public:
    BOOL CreatePopup()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "probe", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    }
    std::atomic<int> m_nTicks{0};
    std::atomic<DWORD> m_dwTickThread{0};

protected:
    void OnTimer(UINT_PTR nIDEvent)
    {
        // Only timer 13 counts; other timer IDs are ignored.
        if (nIDEvent == 13) {
            ++m_nTicks;
            m_dwTickThread = ::GetCurrentThreadId();
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimerProbe, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// Runs one function on a worker started the framework's way.
struct Worker
{
    std::function<void()> work;
    std::atomic<bool> done{false};

    static UINT Run(LPVOID pParam)
    {
        auto* pWorker = static_cast<Worker*>(pParam);
        pWorker->work();
        // Set after work returns, so a pump waiting on done knows that the worker's writes to
        // captured locals are finished.
        pWorker->done = true;
        return 0;
    }
    void Start() { ASSERT_NE(nullptr, AfxBeginThread(&Worker::Run, this, THREAD_PRIORITY_HIGHEST)); }
};

TEST(WindowThread, WorkerCallsLandOnTheWindowsThread)
{
    CTimerProbe probe;
    ASSERT_TRUE(probe.CreatePopup());
    CWnd child;
    HWND hPlainControl = ::CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, probe.GetSafeHwnd(), nullptr,
                                         nullptr, nullptr);
    std::atomic<DWORD> dwRanOn{0};
    std::atomic<DWORD> dwPlainRanOn{0};
    BOOL bTimerSet = FALSE;
    BOOL bChildCreated = FALSE;
    Worker worker;
    // Captures the test's locals by reference, and the pump below keeps them alive until done is
    // set.
    worker.work = [&] {
        dwRanOn = probe.OnWindowThread([] { return ::GetCurrentThreadId(); });
        // A control the framework does not serve goes through its parent.
        dwPlainRanOn = CWnd::FromHandle(hPlainControl)->OnWindowThread([] { return ::GetCurrentThreadId(); });
        bTimerSet = probe.SetTimer(13, 10) != 0;
        probe.SetWindowText("from a worker");
        bChildCreated = child.Create(AfxRegisterWndClass(0), "", WS_VISIBLE, CRect(0, 0, 10, 10), &probe, 5);
    };
    worker.Start();
    // Blocking here instead of pumping would leave the worker's calls unserved.
    ASSERT_TRUE(PumpUntil([&] { return worker.done && probe.m_nTicks > 0; }));

    EXPECT_EQ(::GetCurrentThreadId(), dwRanOn.load());
    EXPECT_EQ(::GetCurrentThreadId(), dwPlainRanOn.load());
    EXPECT_TRUE(bTimerSet);
    EXPECT_EQ(::GetCurrentThreadId(), probe.m_dwTickThread.load());
    CString strTitle;
    probe.GetWindowText(strTitle);
    EXPECT_STREQ("from a worker", strTitle);
    ASSERT_TRUE(bChildCreated);
    EXPECT_EQ(::GetCurrentThreadId(), ::GetWindowThreadProcessId(child.GetSafeHwnd(), nullptr))
        << "a child belongs to its parent's thread";
}

TEST(WindowThread, WorkerCallsAreServedWhileTheWindowsThreadIsModal)
{
    CTimerProbe probe;
    ASSERT_TRUE(probe.CreatePopup());
    CDialog dialog(IDD_PROGRESS);
    Worker worker;
    worker.work = [&] {
        // Each call waits for the modal loop of the window's thread to serve it.
        probe.SetWindowText("while modal");
        // The ticks come through the dialog's modal loop, the only loop running on the main thread
        // at that point.
        probe.SetTimer(13, 10);
        while (probe.m_nTicks == 0)
            ::Sleep(1);
        // Ends DoModal from the worker with IDOK.
        dialog.EndDialog(IDOK);
    };
    // The worker starts once the dialog prompt is shown, so its calls arrive while the dialog is
    // modal; AfxLetDialogRun lets the dialog run.
    PromptRecorder recorder([&](AfxUserPrompt& prompt) {
        if (prompt.kind == AfxPromptKind::Dialog)
            worker.Start();
        return AfxLetDialogRun;
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(PumpUntil([&] { return worker.done.load(); }));
    CString strTitle;
    probe.GetWindowText(strTitle);
    EXPECT_STREQ("while modal", strTitle);
}

TEST(WindowThread, SettingALiveTimerAgainChangesItsPeriod)
{
    CTimerProbe probe;
    ASSERT_TRUE(probe.CreatePopup());
    ASSERT_NE(0u, probe.SetTimer(13, 60000));
    // Setting live timer 13 again replaces its 60000 ms period with 10 ms, so three ticks arrive
    // well within 3000 ms.
    ASSERT_NE(0u, probe.SetTimer(13, 10));
    EXPECT_TRUE(PumpUntil([&] { return probe.m_nTicks >= 3; }, 3000));
    EXPECT_TRUE(probe.KillTimer(13));
}

} // namespace
