/*
 * Captures the message boxes raised while an instance lives. The constructor installs a responder
 * that stores each prompt's text id and text and answers IDOK, and the destructor clears the
 * responder again. Ids and Texts return copies taken under the same lock the responder uses.
 */
#pragma once
#include "platform/mfc/AfxUserPrompt.h"
#include <mutex>
#include <vector>

// Records the ids of the message boxes shown while it lives, answering OK.
class PromptRecorder
{
public:
    PromptRecorder()
    {
        AfxSetUserResponder([this](const AfxUserPrompt& prompt) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_ids.push_back(prompt.nTextId);
            m_texts.push_back(prompt.strText);
            return IDOK;
        });
    }
    ~PromptRecorder() { AfxSetUserResponder(nullptr); }

    std::vector<UINT> Ids() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_ids;
    }
    std::vector<CString> Texts() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_texts;
    }

private:
    // Mutable so that the const getters can lock it.
    mutable std::mutex m_lock;
    std::vector<UINT> m_ids;
    std::vector<CString> m_texts;
};
