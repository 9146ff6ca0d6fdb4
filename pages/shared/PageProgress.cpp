#include "pages/shared/PageProgress.h"
#include "platform/mfc/CWinThread.h"
#include "widgets/CProgresLong.h"

PageProgress::PageProgress(CProgresLong& dlgProgress, void (*pfnHideControls)(), void (*pfnShowControls)())
    : m_dlgProgress(dlgProgress), m_pfnHideControls(pfnHideControls), m_pfnShowControls(pfnShowControls)
{
}

void PageProgress::Start(CWnd& anchor, int nInterval, int nPriority)
{
    // A run the page forgot to end would hold the dialog for ever.
    End();
    int nRun;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        nRun = ++m_nStartedRun;
    }
    auto* pTicket = new Ticket{this, nRun, nInterval, &anchor};
    if (!AfxBeginThread(ThreadProc, pTicket, nPriority)) {
        delete pTicket;
        std::lock_guard<std::mutex> lock(m_lock);
        m_nEndedRun = nRun;
    }
}

UINT PageProgress::ThreadProc(LPVOID pParam)
{
    const Ticket ticket = *static_cast<Ticket*>(pParam);
    delete static_cast<Ticket*>(pParam);
    ticket.pProgress->Run(ticket);
    return 0;
}

void PageProgress::Run(const Ticket& ticket)
{
    // The worker of the previous run may still be taking its end.
    std::lock_guard<std::mutex> modal(m_modalLock);
    if (!Enter(ticket))
        return;
    m_dlgProgress.SetInterval(ticket.nInterval);
    m_dlgProgress.DoModal();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_nModalRun = 0;
        // Closed by the user: the page's end, when it comes, has nothing to end.
        if (m_nEndedRun < ticket.nRun)
            m_nEndedRun = ticket.nRun;
    }
    Leave(ticket);
}

// Decided on the page's thread, where the page ends its runs and where its
// windows are destroyed, so that neither can slip in between.
BOOL PageProgress::Enter(const Ticket& ticket)
{
    BOOL bEnter = FALSE;
    ticket.pAnchor->OnWindowThread([&] {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (ticket.nRun != m_nStartedRun || m_nEndedRun >= ticket.nRun || !ticket.pAnchor->IsWindow())
                return;
            m_nModalRun = ticket.nRun;
        }
        bEnter = TRUE;
        m_pfnHideControls();
    });
    return bEnter;
}

// The page may have drawn its controls again while the dialog still lay over
// them; what the dialog covered is drawn once more now that it has gone.
void PageProgress::Leave(const Ticket& ticket)
{
    ticket.pAnchor->OnWindowThread([&] {
        if (!ticket.pAnchor->IsWindow())
            return;
        if (m_pfnShowControls != nullptr)
            m_pfnShowControls();
        if (HWND hPage = ::GetParent(ticket.pAnchor->GetSafeHwnd()))
            ::RedrawWindow(hPage, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    });
}

void PageProgress::End()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_nEndedRun >= m_nStartedRun)
        return;
    m_nEndedRun = m_nStartedRun;
    if (m_nModalRun == m_nStartedRun)
        m_dlgProgress.EndProgress();
}
