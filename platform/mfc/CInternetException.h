#pragma once
#include "platform/mfc/CObject.h"
#include <windows.h>

// Thrown by pointer by the FTP classes when WinInet fails; the catcher deletes it.
class CInternetException : public CObject
{
    DECLARE_DYNAMIC(CInternetException)
public:
    explicit CInternetException(DWORD dwError) : m_dwError(dwError) {}
    void Delete() { delete this; }

    DWORD m_dwError;
    DWORD_PTR m_dwContext = 0;
};

// Throws the failure of the WinInet call just made.
[[noreturn]] void AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError = 0);
