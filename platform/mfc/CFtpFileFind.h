#pragma once
#include "platform/mfc/CInternetHandle.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"

class CFtpConnection;

// Walks the entries of the connection's working directory, like CFileFind:
// FindNextFile returns FALSE when the entry it moved to is the last one.
class CFtpFileFind : public CObject
{
    DECLARE_DYNAMIC(CFtpFileFind)
public:
    explicit CFtpFileFind(CFtpConnection* pConnection, DWORD_PTR dwContext = 1);
    ~CFtpFileFind() override { Close(); }
    CFtpFileFind(const CFtpFileFind&) = delete;
    CFtpFileFind& operator=(const CFtpFileFind&) = delete;

    // The listing is fetched from the server unless the flags say otherwise.
    BOOL FindFile(LPCSTR pszName = nullptr, DWORD dwFlags = INTERNET_FLAG_RELOAD);
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const { return CString(m_found.cFileName); }
    // The size the server's listing gives for the entry.
    ULONGLONG GetLength() const
    {
        return (static_cast<ULONGLONG>(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow;
    }

private:
    CFtpConnection* m_pConnection;
    DWORD_PTR m_dwContext;
    CInternetHandle m_hFind;
    WIN32_FIND_DATAA m_found = {};
    WIN32_FIND_DATAA m_next = {};
    BOOL m_bHasNext = FALSE;
};
