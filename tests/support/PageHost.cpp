/*
 * Hosts pages in a test window that plays the main window. The constructor registers it under the
 * comm mode and creates it, and Close undoes the registration once. The PromptRecorder passes each
 * message box and dialog to Respond, which answers from maps the test fills through Answer and
 * AnswerDialog. The recorded prompts are filtered by kind for Messages, MessageTexts and Dialogs.
 * The mutex guards the answer maps between the test setting them and Respond reading them.
 */
#include "support/PageHost.h"
#include "widgets/CommMode.h"

PageHost::PageHost()
    : m_nCommMode(COMM_MODE_MODBUS_TCP)
{
    // Registration comes before CreateEx and is undone in Close, which the destructor calls before
    // it destroys the window.
    RegisterMainWindow(m_nCommMode);
    m_window.CreateEx(0, AfxRegisterWndClass(0), "KT47Config", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0,
                      0, WIDTH, HEIGHT, nullptr, nullptr);
}

PageHost::~PageHost()
{
    Close();
    m_window.DestroyWindow();
}

void PageHost::Close()
{
    // The flag makes Close run once, so the destructor does not unregister again after the test
    // has already closed the host.
    if (m_bClosed)
        return;
    m_bClosed = true;
    UnregisterMainWindow(m_nCommMode);
}

void PageHost::Answer(UINT nTextId, int nAnswer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_answers[nTextId] = nAnswer;
}

void PageHost::AnswerDialog(UINT nDialogId, std::function<int(HWND)> answer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_dialogAnswers[nDialogId] = std::move(answer);
}

int PageHost::Respond(AfxUserPrompt& prompt)
{
    std::function<int(HWND)> answerDialog;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Example: after Answer(id, IDNO), that box returns IDNO every time it shows; unknown ids
        // get IDOK.
        if (prompt.kind != AfxPromptKind::Dialog) {
            const auto answer = m_answers.find(prompt.nTextId);
            return answer == m_answers.end() ? IDOK : answer->second;
        }
        const auto answer = m_dialogAnswers.find(prompt.nDialogId);
        // With no answer set, the dialog runs its own course.
        if (answer == m_dialogAnswers.end())
            return AfxLetDialogRun;
        // Copied under the lock so that it can be called after the lock is released.
        answerDialog = answer->second;
    }
    // Unlocked: an answer may wait for the page, which may show a box meanwhile.
    return answerDialog(prompt.hDialog);
}

std::vector<AfxUserPrompt> PageHost::Shown(AfxPromptKind kind) const
{
    std::vector<AfxUserPrompt> shown;
    // Kept in the recorder's order.
    for (const AfxUserPrompt& prompt : m_prompts.Prompts()) {
        if (prompt.kind == kind)
            shown.push_back(prompt);
    }
    return shown;
}

std::vector<UINT> PageHost::Messages() const
{
    std::vector<UINT> ids;
    for (const AfxUserPrompt& prompt : Shown(AfxPromptKind::MessageBox))
        ids.push_back(prompt.nTextId);
    return ids;
}

std::vector<std::string> PageHost::MessageTexts() const
{
    std::vector<std::string> texts;
    for (const AfxUserPrompt& prompt : Shown(AfxPromptKind::MessageBox))
        texts.push_back(prompt.strText.GetString());
    return texts;
}

std::vector<UINT> PageHost::Dialogs() const
{
    std::vector<UINT> ids;
    for (const AfxUserPrompt& prompt : Shown(AfxPromptKind::Dialog))
        ids.push_back(prompt.nDialogId);
    return ids;
}

// Sent, not posted: the command has run, and any box it showed been answered,
// when the click returns.
void PageHost::Click(HWND hButton)
{
    RECT rect = {};
    ::GetClientRect(hButton, &rect);
    // The centre of the client area, in client coordinates as mouse messages take them. Example: a
    // 80×24 button is clicked at (40, 12).
    const LPARAM lPoint = MAKELPARAM(rect.right / 2, rect.bottom / 2);
    ::SendMessageA(hButton, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    ::SendMessageA(hButton, WM_LBUTTONUP, 0, lPoint);
}
