/*
 * Tests the dialog layer: DoModal with data exchange and checks, modal runs ended from another
 * thread, message boxes, and ownership by the main window. PromptRecorder intercepts each dialog
 * or message box, records it as an AfxUserPrompt, and returns whatever its callback answers. An
 * answer of AfxLetDialogRun lets the dialog run its own loop until EndDialog. With a main window
 * set, prompts are owned by it and the window is disabled while a dialog is modal.
 */
#include "FrameworkTestIds.h"
#include "support/MessagePump.h"
#include "support/PromptRecorder.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWinThread.h"
#include <gtest/gtest.h>
#include <atomic>

namespace {

// Holds a number limited to 0 to 65535 and a text of at most 15 characters. m_nChanges counts
// EN_CHANGE notifications from the number edit.
class CNumberDialog : public CDialog
{
public:
    CNumberDialog() : CDialog(IDD_NUMBER) {}
    int m_nValue = 5;
    CString m_strText = "abc";
    int m_nChanges = 0;

protected:
    // Each DDV follows its DDX so that it checks the value just read from the control.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NUMBER, m_nValue);
        DDV_MinMaxInt(pDX, m_nValue, 0, 65535);
        DDX_Text(pDX, IDC_TEXT, m_strText);
        DDV_MaxChars(pDX, m_strText, 15);
    }
    void OnNumberChange() { ++m_nChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNumberDialog, CDialog)
    ON_CONTROL(EN_CHANGE, IDC_NUMBER, OnNumberChange)
END_MESSAGE_MAP()

TEST(DataExchange, TypedNumbersAreCheckedWithTheFrameworksTexts)
{
    // Text that does not parse as an integer (empty, letters, too large) gets the first message. A
    // parsed value outside 0 to 65535 gets the range message. Blanks around a number are accepted.
    const struct { const char* typed; const char* message; } cases[] = {
        {"", "Please enter an integer."},
        {"12a", "Please enter an integer."},
        {"99999999999", "Please enter an integer."},
        {"65536", "Please enter an integer between 0 and 65535."},
        {"-1", "Please enter an integer between 0 and 65535."},
        {"65535", nullptr},
        {" 42 ", nullptr},
    };
    for (const auto& c : cases) {
        CNumberDialog dialog;
        int nDialogAnswers = 0;
        PromptRecorder recorder([&](AfxUserPrompt& prompt) {
            // Message boxes are answered with OK, so only the dialog answers steer the run.
            if (prompt.kind != AfxPromptKind::Dialog)
                return IDOK;
            // The first answer types the number and presses OK; a dialog still
            // open after that is cancelled.
            if (nDialogAnswers++ > 0)
                return IDCANCEL;
            ::SetDlgItemTextA(prompt.hDialog, IDC_NUMBER, c.typed);
            return IDOK;
        });
        const INT_PTR nResult = dialog.DoModal();
        std::vector<AfxUserPrompt> boxes;
        // Only message boxes are kept; dialog prompts also appear in the record.
        for (const AfxUserPrompt& p : recorder.Prompts()) {
            if (p.kind == AfxPromptKind::MessageBox)
                boxes.push_back(p);
        }
        if (c.message) {
            ASSERT_EQ(1u, boxes.size()) << c.typed;
            EXPECT_STREQ(c.message, boxes[0].strText) << c.typed;
            // After the failed check, the recorder sees the dialog a second time and cancels it,
            // so the result is IDCANCEL.
            EXPECT_EQ(IDCANCEL, nResult) << "the dialog stays open after a failed check";
        } else {
            EXPECT_TRUE(boxes.empty()) << c.typed;
            EXPECT_EQ(IDOK, nResult);
            // atoi(" 42 ") is 42, so the value stored matches what was typed.
            EXPECT_EQ(atoi(c.typed), dialog.m_nValue);
        }
    }
}

TEST(DataExchange, ValuesWrittenByTheFrameworkRaiseNoNotifications)
{
    CNumberDialog dialog;
    int nChangesAtOpening = -1;
    // The callback runs once the dialog is showing, so it reads the change count after the initial
    // load and before typing "7".
    PromptRecorder recorder([&](AfxUserPrompt& prompt) {
        nChangesAtOpening = dialog.m_nChanges;
        ::SetDlgItemTextA(prompt.hDialog, IDC_NUMBER, "7");
        return IDOK;
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(0, nChangesAtOpening) << "UpdateData(FALSE) in OnInitDialog";
    EXPECT_EQ(1, dialog.m_nChanges) << "the user's typing";
    EXPECT_EQ(7, dialog.m_nValue);
}

TEST(DataExchange, LoadingLimitsTheText)
{
    CNumberDialog dialog;
    LRESULT nLimit = 0;
    PromptRecorder recorder([&](AfxUserPrompt& prompt) {
        // Reads the limit the edit was given while loading; DDV_MaxChars sets it to 15.
        nLimit = ::SendDlgItemMessageA(prompt.hDialog, IDC_TEXT, EM_GETLIMITTEXT, 0, 0);
        return IDCANCEL;
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(15, nLimit);
}

// A modal run on a worker, as a progress dialog runs, with its end coming
// from the test's thread before or after the run has begun.
TEST(ModalRun, EndedFromAnotherThreadBeforeOrAfterItStarts)
{
    // With bEndFirst, EndDialog comes before DoModal is even called. Otherwise the test waits for
    // the recorder's signal that the dialog is running, and only then ends it.
    for (const bool bEndFirst : {true, false}) {
        CDialog dialog(IDD_PROGRESS);
        // Manual-reset events, both unset: hMayRun holds the worker back until the test has chosen
        // its order, and the recorder sets hRunning when the dialog shows.
        HANDLE hMayRun = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        HANDLE hRunning = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        std::atomic<INT_PTR> nResult{0};
        std::atomic<bool> bDone{false};
        // Run gathers pointers to the test's locals for the worker. They stay valid because the
        // test waits below for bDone.
        struct Run { CDialog* pDialog; HANDLE hMayRun; std::atomic<INT_PTR>* pResult; std::atomic<bool>* pDone; };
        Run run = {&dialog, hMayRun, &nResult, &bDone};
        PromptRecorder recorder([&](AfxUserPrompt&) {
            ::SetEvent(hRunning);
            return AfxLetDialogRun;
        });
        AfxBeginThread(
            [](LPVOID pParam) -> UINT {
                auto* pRun = static_cast<Run*>(pParam);
                ::WaitForSingleObject(pRun->hMayRun, INFINITE);
                *pRun->pResult = pRun->pDialog->DoModal();
                *pRun->pDone = true;
                return 0;
            },
            &run);
        if (bEndFirst) {
            dialog.EndDialog(IDOK);
            ::SetEvent(hMayRun);
        } else {
            ::SetEvent(hMayRun);
            // A five-second bound, so a run that never starts fails the test instead of hanging
            // it.
            ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hRunning, 5000));
            dialog.EndDialog(IDOK);
        }
        EXPECT_TRUE(PumpUntil([&] { return bDone.load(); })) << bEndFirst;
        EXPECT_EQ(IDOK, nResult.load()) << bEndFirst;
        // Once the run has ended, the dialog no longer holds a window.
        EXPECT_EQ(nullptr, dialog.GetSafeHwnd());
        ::CloseHandle(hMayRun);
        ::CloseHandle(hRunning);
    }
}

TEST(ModalRun, OneEndEndsOneRun)
{
    CDialog dialog(IDD_PROGRESS);
    // This end is stored before any run and is used by the next DoModal, which returns IDCANCEL
    // before any recorder exists.
    dialog.EndDialog(IDCANCEL);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    int nRuns = 0;
    PromptRecorder recorder([&](AfxUserPrompt&) {
        ++nRuns;
        return IDOK;
    });
    EXPECT_EQ(IDOK, dialog.DoModal()) << "the earlier end was used up";
    // The recorder saw only the second run, so the stored end did not show a dialog.
    EXPECT_EQ(1, nRuns);
}

TEST(UserPrompt, BoxesAreRecordedAndAnswered)
{
    // Both boxes are cancelled, and the calls return what the recorder answered.
    PromptRecorder recorder([](AfxUserPrompt&) { return IDCANCEL; });
    EXPECT_EQ(IDCANCEL, AfxMessageBox(IDS_PROMPT, MB_OKCANCEL | MB_ICONINFORMATION));
    EXPECT_EQ(IDCANCEL, AfxMessageBox("by text"));
    const std::vector<AfxUserPrompt> prompts = recorder.Prompts();
    ASSERT_EQ(2u, prompts.size());
    // A box shown by ID records that ID, the string-table text and the application name as its
    // caption. A box shown by text records ID 0.
    EXPECT_EQ(static_cast<UINT>(IDS_PROMPT), prompts[0].nTextId);
    EXPECT_STREQ("Shown by number", prompts[0].strText);
    EXPECT_STREQ(AfxGetAppName(), prompts[0].strCaption);
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONINFORMATION), prompts[0].nType);
    EXPECT_EQ(0u, prompts[1].nTextId);
    EXPECT_STREQ("by text", prompts[1].strText);
    EXPECT_EQ(nullptr, prompts[1].hOwner) << "no main window, no owner";
}

// A visible top-level window to stand as the application's main window.
BOOL CreateMainWindow(CWnd& wnd)
{
    // Created visible at 300 by 200 with a class registered on the spot.
    return wnd.CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                        nullptr);
}

TEST(UserPrompt, WithoutAParentTheMainWindowOwnsAndIsDisabledWhileModal)
{
    CWinApp app("FrameworkTest");
    CWnd mainWnd;
    ASSERT_TRUE(CreateMainWindow(mainWnd));
    // Cleared at the end before mainWnd is destroyed, since locals go in reverse order and mainWnd
    // goes before app.
    app.m_pMainWnd = &mainWnd;
    BOOL bMainEnabledWhileModal = TRUE;
    PromptRecorder recorder([&](AfxUserPrompt& prompt) {
        if (prompt.kind == AfxPromptKind::Dialog)
            bMainEnabledWhileModal = ::IsWindowEnabled(mainWnd.GetSafeHwnd());
        return IDCANCEL;
    });
    CDialog dialog(IDD_PROGRESS);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    AfxMessageBox("from the program");
    app.m_pMainWnd = nullptr;

    const std::vector<AfxUserPrompt> prompts = recorder.Prompts();
    ASSERT_EQ(2u, prompts.size());
    EXPECT_EQ(static_cast<UINT>(IDD_PROGRESS), prompts[0].nDialogId);
    EXPECT_EQ(mainWnd.GetSafeHwnd(), prompts[0].hOwner);
    EXPECT_FALSE(bMainEnabledWhileModal);
    // Enabled again once DoModal has returned.
    EXPECT_TRUE(::IsWindowEnabled(mainWnd.GetSafeHwnd()));
    // A message box with no parent is owned by the main window too.
    EXPECT_EQ(mainWnd.GetSafeHwnd(), prompts[1].hOwner);
}

} // namespace

namespace {

// The way a page runs its long progress dialog: on a worker, owned by the main
// window of the user-interface thread, ended by that thread.
TEST(ModalRun, OnAWorkerItHoldsTheMainWindowUntilTheUserInterfaceEndsIt)
{
    CWinApp app("FrameworkTest");
    CWnd mainWnd;
    ASSERT_TRUE(CreateMainWindow(mainWnd));
    app.m_pMainWnd = &mainWnd;
    CDialog dialog(IDD_PROGRESS);
    std::atomic<bool> bRunning{false};
    std::atomic<bool> bDone{false};
    std::atomic<INT_PTR> nResult{0};
    HWND hOwnerSeen = nullptr;
    // The callback runs on the worker while the dialog is showing, and records its owner and that
    // the run has begun.
    PromptRecorder recorder([&](AfxUserPrompt& prompt) {
        hOwnerSeen = prompt.hOwner;
        bRunning = true;
        return AfxLetDialogRun;
    });
    struct Run { CDialog* pDialog; std::atomic<INT_PTR>* pResult; std::atomic<bool>* pDone; };
    Run run = {&dialog, &nResult, &bDone};
    AfxBeginThread(
        [](LPVOID pParam) -> UINT {
            auto* pRun = static_cast<Run*>(pParam);
            *pRun->pResult = pRun->pDialog->DoModal();
            *pRun->pDone = true;
            return 0;
        },
        &run);
    ASSERT_TRUE(PumpUntil([&] { return bRunning.load(); }));
    EXPECT_EQ(mainWnd.GetSafeHwnd(), hOwnerSeen);
    // The main window belongs to the test's thread, yet it stays disabled while the worker's
    // dialog is modal.
    EXPECT_FALSE(::IsWindowEnabled(mainWnd.GetSafeHwnd()));
    dialog.EndDialog(IDOK);
    ASSERT_TRUE(PumpUntil([&] { return bDone.load(); }));
    EXPECT_EQ(IDOK, nResult.load());
    // Pumped rather than checked once, so the test waits until the main window is enabled again.
    EXPECT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(mainWnd.GetSafeHwnd()) != FALSE; }));
    app.m_pMainWnd = nullptr;
}

} // namespace
