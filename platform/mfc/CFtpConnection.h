#pragma once
#include "platform/mfc/CInternetHandle.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"

class CInternetFile;
class CInternetSession;

// A logged-in FTP connection. WinInet runs one transfer or listing at a time
// on it: a file or a finder must be closed before the next is opened.
class CFtpConnection : public CObject
{
    DECLARE_DYNAMIC(CFtpConnection)
public:
    // Connects and logs in; throws CInternetException when either fails.
    CFtpConnection(CInternetSession* pSession, LPCSTR pszServer, LPCSTR pszUserName, LPCSTR pszPassword,
                   DWORD_PTR dwContext, INTERNET_PORT nPort, BOOL bPassive);
    ~CFtpConnection() override { Close(); }
    CFtpConnection(const CFtpConnection&) = delete;
    CFtpConnection& operator=(const CFtpConnection&) = delete;

    BOOL SetCurrentDirectory(LPCSTR pszDirName);
    BOOL GetCurrentDirectory(CString& strDirName) const;
    // A file open for reading or writing, owned by the caller; throws CInternetException.
    CInternetFile* OpenFile(LPCSTR pszFileName, DWORD dwAccess = GENERIC_READ,
                            DWORD dwFlags = FTP_TRANSFER_TYPE_BINARY, DWORD_PTR dwContext = 1);
    BOOL Remove(LPCSTR pszFileName);
    BOOL RemoveDirectory(LPCSTR pszDirName);
    void Close() { m_hConnection.Close(); }
    operator HINTERNET() const { return m_hConnection; }

private:
    CInternetHandle m_hConnection;
    DWORD_PTR m_dwContext;
};
