#pragma once
#include "support/PromptRecorder.h"
#include "platform/mfc/CWnd.h"
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// A page of the program in a window of the test that stands in for the main
// window, as the pages see it: the communication mode they read, and a user
// who answers every message box and dialog. Message boxes are answered OK
// unless the test chose another answer for one; dialogs run their own course
// unless the test answers them (a progress dialog ends itself or is ended by
// its page).
class PageHost
{
public:
    // The page pane of the smallest main window.
    static constexpr int WIDTH = 780;
    static constexpr int HEIGHT = 640;

    PageHost();
    // Closes the main window, if the test has not already done so, and
    // destroys it with the pages in it.
    ~PageHost();
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // Creates the page over the host's whole client area and shows it with
    // its navigation button (1 to 5) selected, as the navigation pane leaves it.
    template <class TPage>
    bool Open(TPage& page, int nButton)
    {
        if (!page.Create(&m_window))
            return false;
        page.SetSelectedButton(nButton);
        page.MoveWindow(0, 0, WIDTH, HEIGHT);
        page.ShowWindow(SW_SHOW);
        return true;
    }

    CWnd& Window() { return m_window; }

    // Options > Communication: Modbus TCP until the test switches.
    void SetCommMode(int nMode) { m_nCommMode = nMode; }

    // As the main window's destruction begins: from here on no worker may
    // touch a page. The windows stay until the host goes, so that a test sees
    // what a late worker would have changed.
    void Close();

    // The answer to the message box with that string id; IDOK for the others.
    void Answer(UINT nTextId, int nAnswer);
    // The answer to the dialog from template nDialogId, which may first fill
    // its controls.
    void AnswerDialog(UINT nDialogId, std::function<int(HWND)> answer);

    // Message boxes shown since the host opened or the test last forgot them.
    std::vector<UINT> Messages() const;
    std::vector<std::string> MessageTexts() const;
    // Template ids of the dialogs shown in that time.
    std::vector<UINT> Dialogs() const;
    void ForgetMessages() { m_prompts.Clear(); }

    // A click on a button: pressed and let go over it, which leaves it with
    // the focus and makes it send its command.
    static void Click(HWND hButton);

private:
    int Respond(AfxUserPrompt& prompt);
    std::vector<AfxUserPrompt> Shown(AfxPromptKind kind) const;

    std::atomic<int> m_nCommMode;
    CWnd m_window;
    bool m_bClosed = false;
    mutable std::mutex m_lock;
    std::map<UINT, int> m_answers;
    std::map<UINT, std::function<int(HWND)>> m_dialogAnswers;
    PromptRecorder m_prompts{[this](AfxUserPrompt& prompt) { return Respond(prompt); }};
};
