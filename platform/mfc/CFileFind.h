#pragma once
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"
#include <windows.h>

// Walks the files matching a pattern. FindNextFile moves to the next file and
// returns FALSE when that file is the last one; the last file is still read
// through the getters, so the usual loop sees every file.
class CFileFind : public CObject
{
public:
    CFileFind() = default;
    ~CFileFind() override { Close(); }
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    BOOL FindFile(LPCSTR pszName = nullptr, DWORD dwUnused = 0);
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const { return CString(m_found.cFileName); }
    CString GetFilePath() const { return m_strRoot + m_found.cFileName; }
    CString GetRoot() const { return m_strRoot; }
    ULONGLONG GetLength() const
    {
        return (static_cast<ULONGLONG>(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow;
    }
    BOOL IsDirectory() const { return (m_found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    BOOL IsDots() const;

private:
    HANDLE m_hFind = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAA m_found = {};   // what the getters report
    WIN32_FIND_DATAA m_next = {};    // the file after it, when there is one
    BOOL m_bHasNext = FALSE;
    CString m_strRoot;               // folder of the pattern, with its trailing backslash
};
