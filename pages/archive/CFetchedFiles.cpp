/*
 * A path is a first fetch when the set did not yet hold it; each passed-over path gets a leading
 * newline, one per line.
 */
#include "pages/archive/CFetchedFiles.h"
#include "pages/archive/ArchivePageState.h"
#include "res/resource.h"

using namespace archive_page;

BOOL CFetchedFiles::IsFirstFetch(const CString& strRemotePath)
{
    return m_fetched.insert(strRemotePath.str()).second;
}

void CFetchedFiles::PassOver(const CString& strRemotePath)
{
    m_strPassedOver += "\n" + strRemotePath;
}

CString CFetchedFiles::EndMessage() const
{
    return m_strPassedOver.IsEmpty() ? CString() : ArchiveMessage(IDS_FILES_NOT_COPIED) + m_strPassedOver;
}
