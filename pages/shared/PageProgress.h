#pragma once
#include "platform/mfc/CWnd.h"
#include <mutex>

class CProgresLong;

// A page's progress dialog, run by run: a run shows the dialog modally on a
// worker of its own, with the page's controls hidden, until the page ends it.
//
// The dialog keeps an end given while none of its runs is up, so an end that
// comes late (a worker that finishes after the page gave up on it) would
// close the next run as soon as it opens. Here each run is ended once: an end
// reaches the dialog only while the run started last is up or coming up, and
// an end of a run already over is dropped. A run ended before its worker got
// going never shows and never hides the page.
//
// The worker touches the page only through the hiding and showing routines,
// run on the anchor window's thread while that window still exists: after the
// page has gone, no worker reaches it.
class PageProgress
{
public:
    // pfnShowControls may be null: the page then shows its controls itself.
    PageProgress(CProgresLong& dlgProgress, void (*pfnHideControls)(), void (*pfnShowControls)());
    PageProgress(const PageProgress&) = delete;
    PageProgress& operator=(const PageProgress&) = delete;

    // From the page's thread: ends a run the page forgot to end, then starts
    // one on a worker of the given priority, the dialog ticking every
    // nInterval ms. anchor is a window of the page whose object outlives the
    // page window.
    void Start(CWnd& anchor, int nInterval, int nPriority);
    // From any thread: ends the run started last, unless it is over already.
    void End();

private:
    struct Ticket
    {
        PageProgress* pProgress;
        int nRun;
        int nInterval;
        CWnd* pAnchor;
    };
    static UINT ThreadProc(LPVOID pParam);
    void Run(const Ticket& ticket);
    BOOL Enter(const Ticket& ticket);
    void Leave(const Ticket& ticket);

    CProgresLong& m_dlgProgress;
    void (*m_pfnHideControls)();
    void (*m_pfnShowControls)();

    std::mutex m_lock;
    int m_nStartedRun = 0;    // the run started last
    int m_nEndedRun = 0;      // runs up to this one are over
    int m_nModalRun = 0;      // the run whose dialog is up or coming up; 0 none
    std::mutex m_modalLock;   // one modal run of the dialog at a time
};
