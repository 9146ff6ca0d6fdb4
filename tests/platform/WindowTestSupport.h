#pragma once
#include "platform/mfc/AfxUserPrompt.h"
#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>
#include <windows.h>

// Runs this thread's messages until the condition holds or the time is up.
// Waits for messages in short slices, since other threads change the
// condition without posting anything here.
inline bool PumpUntil(const std::function<bool()>& done, DWORD dwTimeoutMs = 5000)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (done())
            return true;
        const DWORD dwElapsed = ::GetTickCount() - dwStart;
        if (dwElapsed >= dwTimeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(10, dwTimeoutMs - dwElapsed), QS_ALLINPUT);
    }
}

// Records every prompt and answers with what the test chose.
class PromptRecorder
{
public:
    explicit PromptRecorder(std::function<int(AfxUserPrompt&)> answer = [](AfxUserPrompt&) { return IDOK; })
        : m_answer(std::move(answer))
    {
        AfxSetUserResponder([this](AfxUserPrompt& prompt) {
            {
                std::lock_guard<std::mutex> lock(m_lock);
                m_prompts.push_back(prompt);
            }
            return m_answer(prompt);
        });
    }
    ~PromptRecorder() { AfxSetUserResponder(nullptr); }

    std::vector<AfxUserPrompt> Prompts()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_prompts;
    }

private:
    std::function<int(AfxUserPrompt&)> m_answer;
    std::mutex m_lock;
    std::vector<AfxUserPrompt> m_prompts;
};
