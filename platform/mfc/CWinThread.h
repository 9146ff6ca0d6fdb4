#pragma once
#include "platform/mfc/CCmdTarget.h"
#include <windows.h>

class CWnd;

using AFX_THREADPROC = UINT (*)(LPVOID pParam);

// A thread of the program. Workers started by AfxBeginThread delete their
// object when they end; nobody waits for them.
class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;
    ~CWinThread() override;

    operator HANDLE() const { return m_hThread; }

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;

private:
    friend CWinThread* AfxBeginThread(AFX_THREADPROC, LPVOID, int, UINT, DWORD, LPSECURITY_ATTRIBUTES);
    friend unsigned __stdcall AfxThreadEntry(void* pParam);
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
};

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES pSecurityAttrs = nullptr);
// Ends the calling worker at once; objects on its stack are not destroyed.
[[noreturn]] void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
