/*
 * Keeps the listing one entry ahead: m_next holds the entry WinInet gave last, and m_found holds
 * the one the caller reads. FindFile fetches the first entry into m_next.
 */
#include "platform/mfc/CFtpFileFind.h"
#include "platform/mfc/CFtpConnection.h"

IMPLEMENT_DYNAMIC(CFtpFileFind, CObject)

CFtpFileFind::CFtpFileFind(CFtpConnection* pConnection, DWORD_PTR dwContext)
    : m_pConnection(pConnection), m_dwContext(dwContext)
{
}

BOOL CFtpFileFind::FindFile(LPCSTR pszName, DWORD dwFlags)
{
    Close();
    m_hFind.Reset(::FtpFindFirstFileA(*m_pConnection, pszName != nullptr ? pszName : "*", &m_next, dwFlags,
                                      m_dwContext));
    m_bHasNext = m_hFind != nullptr;
    return m_bHasNext;
}

BOOL CFtpFileFind::FindNextFile()
{
    if (!m_bHasNext)
        return FALSE;
    m_found = m_next;
    // With three entries, FindFile returns TRUE and the three FindNextFile calls return TRUE,
    // TRUE, FALSE; the FALSE call still moves the third entry into m_found.
    m_bHasNext = ::InternetFindNextFileA(m_hFind, &m_next);
    return m_bHasNext;
}

void CFtpFileFind::Close()
{
    m_hFind.Close();
    m_bHasNext = FALSE;
}
