#pragma once
#include "platform/mfc/AfxUserPrompt.h"
#include <functional>
#include <mutex>
#include <vector>

// Records every message box and modal dialog shown while it lives, on any
// thread, and answers each with what the test chose (OK by default).
class PromptRecorder
{
public:
    using Answer = std::function<int(AfxUserPrompt&)>;

    explicit PromptRecorder(Answer answer = [](AfxUserPrompt&) { return IDOK; })
        : m_answer(std::move(answer))
    {
        AfxSetUserResponder([this](AfxUserPrompt& prompt) {
            {
                std::lock_guard<std::mutex> lock(m_lock);
                m_prompts.push_back(prompt);
            }
            // Unlocked: an answer may wait for the test or show a box itself.
            return m_answer(prompt);
        });
    }
    ~PromptRecorder() { AfxSetUserResponder(nullptr); }
    PromptRecorder(const PromptRecorder&) = delete;
    PromptRecorder& operator=(const PromptRecorder&) = delete;

    std::vector<AfxUserPrompt> Prompts() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_prompts;
    }

    // Forgets what was shown so far: a test looks at what came after a step.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_prompts.clear();
    }

    // The string table ids of what was shown, 0 for a box shown by text.
    std::vector<UINT> Ids() const
    {
        std::vector<UINT> ids;
        for (const AfxUserPrompt& prompt : Prompts())
            ids.push_back(prompt.nTextId);
        return ids;
    }

    std::vector<CString> Texts() const
    {
        std::vector<CString> texts;
        for (const AfxUserPrompt& prompt : Prompts())
            texts.push_back(prompt.strText);
        return texts;
    }

private:
    Answer m_answer;
    mutable std::mutex m_lock;
    std::vector<AfxUserPrompt> m_prompts;
};
