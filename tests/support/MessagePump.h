#pragma once
#include <windows.h>
#include <algorithm>
#include <functional>

// Runs the messages waiting for this thread's windows. As in the program's
// loop, a message that preTranslate takes (returns TRUE) goes no further.
inline void PumpPending(const std::function<BOOL(MSG*)>& preTranslate = {})
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (preTranslate && preTranslate(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Runs this thread's messages until the condition holds; false when the time
// is up first. Waits for messages in short slices, since other threads and
// processes change the condition without posting anything here.
inline bool PumpUntil(const std::function<bool()>& done, DWORD dwTimeoutMs = 5000)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        PumpPending();
        if (done())
            return true;
        const DWORD dwElapsed = ::GetTickCount() - dwStart;
        if (dwElapsed >= dwTimeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(10, dwTimeoutMs - dwElapsed), QS_ALLINPUT);
    }
}
