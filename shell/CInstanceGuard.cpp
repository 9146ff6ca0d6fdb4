#include "shell/CInstanceGuard.h"

const char g_szInstanceMutexName[] = "Global\\{6F3B2C8E-41D7-4A9E-9C25-7E1B0D5A4F62}";

CInstanceGuard::CInstanceGuard(LPCSTR pszMutexName)
{
    ::SetLastError(ERROR_SUCCESS);
    m_hMutex = ::CreateMutexA(nullptr, FALSE, pszMutexName);
    // Read at once: the verdict is whatever creating the mutex reported.
    m_dwLastError = ::GetLastError();
}

CInstanceGuard::~CInstanceGuard()
{
    if (m_hMutex) {
        ::CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
}
