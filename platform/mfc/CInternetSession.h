#pragma once
#include "platform/mfc/CInternetHandle.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"

class CFtpConnection;

// A WinInet session: the root of every connection made through it.
class CInternetSession : public CObject
{
    DECLARE_DYNAMIC(CInternetSession)
public:
    // Throws CInternetException when WinInet cannot start a session.
    explicit CInternetSession(LPCSTR pszAgent = nullptr, DWORD_PTR dwContext = 1,
                              DWORD dwAccessType = INTERNET_OPEN_TYPE_PRECONFIG, LPCSTR pszProxyName = nullptr,
                              LPCSTR pszProxyBypass = nullptr, DWORD dwFlags = 0);
    ~CInternetSession() override { Close(); }
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;

    // A logged-in connection owned by the caller; throws CInternetException.
    CFtpConnection* GetFtpConnection(LPCSTR pszServer, LPCSTR pszUserName = nullptr, LPCSTR pszPassword = nullptr,
                                     INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER, BOOL bPassive = FALSE);
    void Close() { m_hSession.Close(); }
    operator HINTERNET() const { return m_hSession; }

private:
    CInternetHandle m_hSession;
    DWORD_PTR m_dwContext;
};
