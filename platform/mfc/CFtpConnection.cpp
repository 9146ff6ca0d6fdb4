/*
 * Wraps one FTP connection handle made through a session. The constructor connects and logs in,
 * and throws when WinInet returns no handle. The other members forward to the WinInet FTP call on
 * that handle and return its BOOL, except OpenFile, which throws and hands the new file handle to
 * a heap CInternetFile.
 */
#include "platform/mfc/CFtpConnection.h"
#include "platform/mfc/CInternetException.h"
#include "platform/mfc/CInternetFile.h"
#include "platform/mfc/CInternetSession.h"

IMPLEMENT_DYNAMIC(CFtpConnection, CObject)

CFtpConnection::CFtpConnection(CInternetSession* pSession, LPCSTR pszServer, LPCSTR pszUserName, LPCSTR pszPassword,
                               DWORD_PTR dwContext, INTERNET_PORT nPort, BOOL bPassive)
    : m_dwContext(dwContext)
{
    m_hConnection.Reset(::InternetConnectA(*pSession, pszServer, nPort, pszUserName, pszPassword,
                                           INTERNET_SERVICE_FTP, bPassive ? INTERNET_FLAG_PASSIVE : 0, dwContext));
    // The exception carries GetLastError from the failed connect, because nothing runs in between.
    if (m_hConnection == nullptr)
        AfxThrowInternetException(dwContext);
}

BOOL CFtpConnection::SetCurrentDirectory(LPCSTR pszDirName)
{
    return ::FtpSetCurrentDirectoryA(m_hConnection, pszDirName);
}

BOOL CFtpConnection::GetCurrentDirectory(CString& strDirName) const
{
    char szDirectory[MAX_PATH] = "";
    DWORD dwLength = sizeof(szDirectory);
    const BOOL bDone = ::FtpGetCurrentDirectoryA(m_hConnection, szDirectory, &dwLength);
    // On failure the out string is emptied rather than left holding an earlier value. A directory
    // name longer than MAX_PATH fails.
    strDirName = bDone ? szDirectory : "";
    return bDone;
}

CInternetFile* CFtpConnection::OpenFile(LPCSTR pszFileName, DWORD dwAccess, DWORD dwFlags, DWORD_PTR dwContext)
{
    HINTERNET hFile = ::FtpOpenFileA(m_hConnection, pszFileName, dwAccess, dwFlags, dwContext);
    if (hFile == nullptr)
        AfxThrowInternetException(dwContext);
    // OpenFile never returns null; the caller deletes the file.
    return new CInternetFile(hFile, dwContext);
}

BOOL CFtpConnection::Remove(LPCSTR pszFileName)
{
    return ::FtpDeleteFileA(m_hConnection, pszFileName);
}

BOOL CFtpConnection::RemoveDirectory(LPCSTR pszDirName)
{
    return ::FtpRemoveDirectoryA(m_hConnection, pszDirName);
}
