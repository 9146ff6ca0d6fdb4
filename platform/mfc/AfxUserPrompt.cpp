/*
 * Keeps one process-wide responder under a mutex and routes message boxes through it.
 * CurrentResponder copies the responder under the lock, so that a responder runs without the lock
 * held and may itself install another. AfxShowMessageBox fills in the kind and the owner on a copy
 * of the prompt, asks the responder, and falls back to MessageBoxA.
 */
#include "platform/mfc/AfxUserPrompt.h"
#include "platform/mfc/AfxOwner.h"
#include <mutex>

namespace {

std::mutex g_responderLock;
AfxUserResponder g_responder;

AfxUserResponder CurrentResponder()
{
    std::lock_guard<std::mutex> lock(g_responderLock);
    return g_responder;
}

} // namespace

void AfxSetUserResponder(AfxUserResponder responder)
{
    std::lock_guard<std::mutex> lock(g_responderLock);
    g_responder = std::move(responder);
}

BOOL AfxAnswerForUser(AfxUserPrompt& prompt, int& nAnswer)
{
    const AfxUserResponder responder = CurrentResponder();
    if (!responder)
        return FALSE;
    const int nResult = responder(prompt);
    // With AfxLetDialogRun, nAnswer is left untouched.
    if (nResult == AfxLetDialogRun)
        return FALSE;
    nAnswer = nResult;
    return TRUE;
}

int AfxShowMessageBox(const AfxUserPrompt& prompt)
{
    AfxUserPrompt shown = prompt;
    shown.kind = AfxPromptKind::MessageBox;
    if (!shown.hOwner)
        shown.hOwner = AfxGetModalOwner(nullptr);
    int nAnswer = 0;
    if (AfxAnswerForUser(shown, nAnswer))
        return nAnswer;
    return ::MessageBoxA(shown.hOwner, shown.strText, shown.strCaption.IsEmpty() ? nullptr : shown.strCaption.GetString(),
                         shown.nType);
}
