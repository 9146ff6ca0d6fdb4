#pragma once
#include <windows.h>

// Marks the program as running for every user of the machine: a named mutex
// that is never owned or waited on, only created.
class CInstanceGuard
{
public:
    explicit CInstanceGuard(LPCSTR pszMutexName);
    ~CInstanceGuard();

    CInstanceGuard(const CInstanceGuard&) = delete;
    CInstanceGuard& operator=(const CInstanceGuard&) = delete;

    // A mutex that another user's start created, which this user has no
    // rights to, is refused with access denied: it is there all the same.
    BOOL IsAlreadyRunning() const
    {
        return m_dwLastError == ERROR_ALREADY_EXISTS || m_dwLastError == ERROR_ACCESS_DENIED;
    }

private:
    DWORD m_dwLastError;
    HANDLE m_hMutex;
};

extern CInstanceGuard g_instanceGuard;

// The name every build of the program uses, in the machine-wide namespace.
extern const char g_szInstanceMutexName[];
