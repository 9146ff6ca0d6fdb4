#pragma once
#include "platform/mfc/CString.h"
#include <set>
#include <string>

// The device files one download run has fetched, and those it passed over,
// which the run lists when it ends. A name the listing gave twice in one
// directory is fetched once: this computer has read two of the device's names
// as one (WinInet drops what follows a space), and fetching it again would
// only bring the first file once more.
class CFetchedFiles
{
public:
    // FALSE when the run has fetched the file at this path below "/DATA/" already.
    BOOL IsFirstFetch(const CString& strRemotePath);
    void PassOver(const CString& strRemotePath);
    // Message 309 with the files passed over, one a line; empty when there are none.
    CString EndMessage() const;

private:
    std::set<std::string> m_fetched;
    CString m_strPassedOver;
};
