/*
 * Opens a WinInet session named after the application unless an agent is given, and throws on
 * failure. GetFtpConnection makes a heap connection that carries the session's context.
 */
#include "platform/mfc/CInternetSession.h"
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/CFtpConnection.h"
#include "platform/mfc/CInternetException.h"

IMPLEMENT_DYNAMIC(CInternetSession, CObject)

CInternetSession::CInternetSession(LPCSTR pszAgent, DWORD_PTR dwContext, DWORD dwAccessType, LPCSTR pszProxyName,
                                   LPCSTR pszProxyBypass, DWORD dwFlags)
    : m_dwContext(dwContext)
{
    m_hSession.Reset(::InternetOpenA(pszAgent != nullptr ? pszAgent : AfxGetAppName(), dwAccessType, pszProxyName,
                                     pszProxyBypass, dwFlags));
    if (m_hSession == nullptr)
        AfxThrowInternetException(m_dwContext);
}

CFtpConnection* CInternetSession::GetFtpConnection(LPCSTR pszServer, LPCSTR pszUserName, LPCSTR pszPassword,
                                                   INTERNET_PORT nPort, BOOL bPassive)
{
    // If the connection constructor throws, new frees the memory and the exception reaches the
    // caller.
    return new CFtpConnection(this, pszServer, pszUserName, pszPassword, m_dwContext, nPort, bPassive);
}
