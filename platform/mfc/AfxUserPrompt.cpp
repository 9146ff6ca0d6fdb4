#include "platform/mfc/AfxUserPrompt.h"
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

int AfxShowMessageBox(const AfxUserPrompt& prompt)
{
    if (const AfxUserResponder responder = CurrentResponder())
        return responder(prompt);
    return ::MessageBoxA(prompt.hOwner, prompt.strText, prompt.strCaption, prompt.nType);
}
