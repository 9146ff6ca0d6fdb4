/*
 * Reads one entry ahead. FindFile fetches the first match into m_next. Each FindNextFile moves
 * m_next into m_found and fetches the next one, returning FALSE once no entry follows.
 */
#include "platform/mfc/CFileFind.h"
#include <algorithm>

BOOL CFileFind::FindFile(LPCSTR pszName, DWORD dwUnused)
{
    (void)dwUnused;
    Close();
    // A null pattern matches everything in the current folder.
    const CString strPattern = pszName ? pszName : "*.*";
    m_hFind = ::FindFirstFileA(strPattern, &m_next);
    if (m_hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    m_bHasNext = TRUE;
    // The root ends at whichever separator comes last. "C:\data\*.txt" gives "C:\data\", while
    // "*.txt" gives an empty root, so the paths are bare names.
    const int nSlash = std::max(strPattern.ReverseFind('\\'), strPattern.ReverseFind('/'));
    m_strRoot = nSlash >= 0 ? strPattern.Left(nSlash + 1) : CString();
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_bHasNext)
        return FALSE;
    m_found = m_next;
    m_bHasNext = ::FindNextFileA(m_hFind, &m_next);
    return m_bHasNext;
}

void CFileFind::Close()
{
    if (m_hFind != INVALID_HANDLE_VALUE)
        ::FindClose(m_hFind);
    m_hFind = INVALID_HANDLE_VALUE;
    m_bHasNext = FALSE;
}
