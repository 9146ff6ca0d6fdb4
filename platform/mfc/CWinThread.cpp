/*
 * Starts worker threads that run a plain function. AfxBeginThread allocates a CWinThread and
 * creates the thread suspended. AfxThreadEntry then runs the function with a thread-local pointer
 * to that object, so AfxEndThread can find it. The object owns the thread handle and closes it
 * when destroyed. With m_bAutoDelete set, the object is deleted when the function returns, so the
 * returned pointer must not be used after that.
 */
#include "platform/mfc/CWinThread.h"
#include <process.h>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {

// The worker object of the calling thread, for AfxEndThread.
thread_local CWinThread* t_pThread = nullptr;

} // namespace

CWinThread::~CWinThread()
{
    if (m_hThread)
        ::CloseHandle(m_hThread);
}

unsigned __stdcall AfxThreadEntry(void* pParam)
{
    auto* pThread = static_cast<CWinThread*>(pParam);
    t_pThread = pThread;
    UINT nExitCode = 0;
    try {
        nExitCode = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    } catch (...) {
        // Any exception escaping the thread function becomes exit code -1 (0xFFFFFFFF as a UINT)
        // instead of propagating out of the thread.
        nExitCode = static_cast<UINT>(-1);
    }
    t_pThread = nullptr;
    if (pThread->m_bAutoDelete)
        delete pThread;
    return nExitCode;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES pSecurityAttrs)
{
    auto* pThread = new CWinThread;
    pThread->m_pfnThreadProc = pfnThreadProc;
    pThread->m_pThreadParams = pParam;
    unsigned nThreadId = 0;
    // Started suspended, so that the priority and the object are in place before it runs.
    const uintptr_t hThread = ::_beginthreadex(pSecurityAttrs, nStackSize, AfxThreadEntry, pThread,
                                               CREATE_SUSPENDED, &nThreadId);
    if (!hThread) {
        // If the thread could not be created, the object is freed and null is returned.
        delete pThread;
        return nullptr;
    }
    pThread->m_hThread = reinterpret_cast<HANDLE>(hThread);
    pThread->m_nThreadID = nThreadId;
    ::SetThreadPriority(pThread->m_hThread, nPriority);
    // The thread starts running only now, unless the caller asked for it to stay suspended.
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        ::ResumeThread(pThread->m_hThread);
    return pThread;
}

void AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    CWinThread* pThread = t_pThread;
    t_pThread = nullptr;
    // The object is deleted only when the caller asks for it and it is auto-deleting; _endthreadex
    // then ends the thread without returning.
    if (pThread && bDelete && pThread->m_bAutoDelete)
        delete pThread;
    ::_endthreadex(nExitCode);
    for (;;) {
    }
}
