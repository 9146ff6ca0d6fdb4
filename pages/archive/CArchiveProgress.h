#pragma once
#include "platform/mfc/CString.h"
#include <windows.h>

// The progress list of one download run: a heading line, then one line per
// file that gains a dot every so many reads and ends in "...loaded".
class CArchiveProgress
{
public:
    struct Steps
    {
        int nReadsPerDot;
        int nDotsBeforeRestart;   // 0: the dots keep accumulating
        BOOL bScroll;             // scroll so that the last line is at the top
    };

    // Shows the list with its heading line.
    void Start();
    void BeginFile(const CString& strName, const Steps& steps);
    // One read of the current file; the counter runs on across files.
    void CountRead();
    void EndFile();

private:
    Steps m_steps = {};
    CString m_strName;
    int m_nLine = 1;
    int m_nReads = 0;
    int m_nDots = 0;
};
