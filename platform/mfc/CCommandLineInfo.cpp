/*
 * Keeps the first plain argument as the file to open; flags and any later plain arguments are
 * ignored.
 */
#include "platform/mfc/CCommandLineInfo.h"

void CCommandLineInfo::ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast)
{
    (void)bLast;
    if (bFlag || !m_strFileName.IsEmpty())
        return;
    m_strFileName = pszParam;
    m_nShellCommand = FileOpen;
}
