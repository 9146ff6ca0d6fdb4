#pragma once
#include "platform/mfc/CString.h"

// What the command line asks for: a new empty document, or a file to open.
class CCommandLineInfo
{
public:
    enum { FileNew, FileOpen };

    virtual ~CCommandLineInfo() = default;
    // One argument at a time; flags start with '/' or '-'.
    virtual void ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast);

    int m_nShellCommand = FileNew;
    CString m_strFileName;
};
