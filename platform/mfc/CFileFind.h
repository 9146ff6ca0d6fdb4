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

    CString GetFilePath() const { return m_strRoot + m_found.cFileName; }

private:
    HANDLE m_hFind = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAA m_found = {};   // what the getters report
    WIN32_FIND_DATAA m_next = {};    // the file after it, when there is one
    BOOL m_bHasNext = FALSE;
    CString m_strRoot;               // folder of the pattern, with its trailing backslash
};
