#include "pages/shared/PageOperation.h"
#include "comm/CEthernetConnection.h"
#include "widgets/CProgresLong.h"
#include "platform/mfc/CWinThread.h"
#include <chrono>

PageOperation::PageOperation(ConfigPageState& state, CProgresLong& dlgProgress, CEthernetConnection& connection,
                             CWnd& anchor, void (*pfnHideControls)())
    : m_state(state), m_dlgProgress(dlgProgress), m_connection(connection), m_anchor(anchor),
      m_pfnHideControls(pfnHideControls)
{
}

void PageOperation::StartProgressThread(BOOL bAwaitConnect)
{
    // A run the page forgot to end would hold the dialog for ever.
    EndProgress();
    // Set here rather than on the worker, which may start late: the first
    // tick must not see the flag of an earlier operation.
    m_state.bConnectDone = bAwaitConnect ? 0 : 1;
    m_state.nWaitTicks = 0;
    int nRun;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        nRun = ++m_nProgressRun;
    }
    auto* pTicket = new Ticket{this, nRun, 0, 0};
    if (!AfxBeginThread(ProgressThreadProc, pTicket, THREAD_PRIORITY_HIGHEST)) {
        delete pTicket;
        std::lock_guard<std::mutex> lock(m_lock);
        m_nEndedRun = nRun;
    }
}

UINT PageOperation::ProgressThreadProc(LPVOID pParam)
{
    const Ticket ticket = *static_cast<Ticket*>(pParam);
    delete static_cast<Ticket*>(pParam);
    ticket.pOperation->RunProgress(ticket.nRun);
    return 0;
}

void PageOperation::RunProgress(int nRun)
{
    // The worker of the previous run may still be taking its end.
    std::lock_guard<std::mutex> modal(m_modalLock);
    if (!EnterProgress(nRun))
        return;
    m_dlgProgress.SetInterval(PROGRESS_INTERVAL_MS);
    m_dlgProgress.DoModal();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_nModalRun = 0;
        // Closed by the user: the page's end, when it comes, has nothing to end.
        if (m_nEndedRun < nRun)
            m_nEndedRun = nRun;
    }
    RepaintPage();
}

// The page may have drawn its controls again while the dialog still lay over
// them; what the dialog covered is drawn once more now that it has gone.
void PageOperation::RepaintPage()
{
    m_anchor.OnWindowThread([&] {
        HWND hPage = m_anchor.IsWindow() ? ::GetParent(m_anchor.GetSafeHwnd()) : nullptr;
        if (hPage)
            ::RedrawWindow(hPage, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    });
}

// Decided on the page's thread, where the page ends its runs and where its
// windows are destroyed, so that neither can slip in between.
BOOL PageOperation::EnterProgress(int nRun)
{
    BOOL bEnter = FALSE;
    m_anchor.OnWindowThread([&] {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (nRun != m_nProgressRun || m_nEndedRun >= nRun || !m_anchor.IsWindow())
                return;
            m_nModalRun = nRun;
        }
        bEnter = TRUE;
        m_pfnHideControls();
    });
    return bEnter;
}

void PageOperation::EndProgress()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_nEndedRun >= m_nProgressRun)
        return;
    m_nEndedRun = m_nProgressRun;
    if (m_nModalRun == m_nProgressRun)
        m_dlgProgress.EndProgress();
}

PageOperation::WaitStep PageOperation::OnWaitTick()
{
    if (m_state.bConnectDone == 1) {
        m_state.bConnectDone = 0;
        m_state.nWaitTicks = 0;
        return WAIT_READY;
    }
    if (m_state.nWaitTicks >= WAIT_TICKS) {
        m_state.nWaitTicks = 0;
        return WAIT_TIMED_OUT;
    }
    ++m_state.nWaitTicks;
    return WAIT_GOES_ON;
}

void PageOperation::StartConnectThread()
{
    auto* pTicket = new Ticket{this, 0, m_state.dwDeviceIp, m_state.nModbusTcpPort};
    {
        std::lock_guard<std::mutex> lock(m_lock);
        pTicket->nRun = ++m_nConnectRun;
        m_bConnecting = TRUE;
        m_bAbandoned = FALSE;
        // A worker of an earlier operation (a restart) may have set it since the start.
        m_state.bConnectDone = 0;
    }
    if (!AfxBeginThread(ConnectThreadProc, pTicket)) {
        delete pTicket;
        std::lock_guard<std::mutex> lock(m_lock);
        m_bConnecting = FALSE;
        m_connectReturned.notify_all();
    }
}

UINT PageOperation::ConnectThreadProc(LPVOID pParam)
{
    const Ticket ticket = *static_cast<Ticket*>(pParam);
    delete static_cast<Ticket*>(pParam);
    ticket.pOperation->Connect(ticket);
    return 0;
}

void PageOperation::Connect(const Ticket& ticket)
{
    std::lock_guard<std::mutex> one(m_connectLock);
    m_connection.ConnectModbusTcp(ticket.nPort, ticket.dwIp);
    std::lock_guard<std::mutex> lock(m_lock);
    const bool bCurrent = ticket.nRun == m_nConnectRun;
    if (bCurrent)
        m_bConnecting = FALSE;
    if (!bCurrent || m_bAbandoned)
        m_connection.Close();
    else
        m_state.bConnectDone = 1;
    m_connectReturned.notify_all();
}

void PageOperation::CloseConnection()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_bConnecting) {
        m_bAbandoned = TRUE;
        return;
    }
    m_connection.Close();
}

BOOL PageOperation::WaitForConnect(DWORD dwMilliseconds)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_connectReturned.wait_for(lock, std::chrono::milliseconds(dwMilliseconds),
                                      [this] { return !m_bConnecting; });
}
