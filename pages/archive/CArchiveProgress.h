#pragma once
#include "platform/mfc/CString.h"
#include <windows.h>

// The progress list of one download run: a heading line, then one line per
// file that gains a dot every so many reads and ends in "...loaded".
// The download's thread only notes the lines; the list's own thread shows
// them. A download does not wait for the list to draw each dot, and changes
// that come while the list is still drawing the last are shown together.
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

    // On the list's thread: shows the lines noted so far. The page calls it
    // when a worker posts WM_SHOW_PROGRESS.
    static void ShowLatest();
    // From any thread: returns once the list shows the lines noted so far.
    static void ShowNow();

private:
    Steps m_steps = {};
    CString m_strName;
    int m_nLine = 1;
    int m_nReads = 0;
    int m_nDots = 0;
};
