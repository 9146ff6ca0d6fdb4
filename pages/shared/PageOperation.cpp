/*
 * Runs the waiting part of a page operation. The UI thread starts a progress run through
 * PageProgress and, over Modbus TCP, a connect worker. It then polls OnWaitTick until the worker's
 * done flag appears or the ticks run out. The workers and the UI thread share m_lock, which guards
 * the run number, the connecting and abandoned flags and the state's done flag; m_connectReturned
 * wakes WaitForConnect when a worker returns. Each connect worker carries its run number in a
 * Ticket, so a worker whose run is no longer the latest closes the connection instead of setting
 * the done flag.
 */
#include "pages/shared/PageOperation.h"
#include "comm/CEthernetConnection.h"
#include "platform/mfc/CWinThread.h"
#include <chrono>

// No show routine is given to PageProgress, so the page shows its controls again itself.
PageOperation::PageOperation(ConfigPageState& state, CProgresLong& dlgProgress, CEthernetConnection& connection,
                             CWnd& anchor, void (*pfnHideControls)())
    : m_state(state), m_connection(connection), m_anchor(anchor), m_progress(dlgProgress, pfnHideControls, nullptr)
{
}

void PageOperation::StartProgressThread(BOOL bAwaitConnect)
{
    // Set here rather than on the worker, which may start late: the first
    // tick must not see the flag of an earlier operation.
    m_state.bConnectDone = bAwaitConnect ? 0 : 1;
    m_state.nWaitTicks = 0;
    m_progress.Start(m_anchor, PROGRESS_INTERVAL_MS, THREAD_PRIORITY_HIGHEST);
}

void PageOperation::EndProgress()
{
    m_progress.End();
}

PageOperation::WaitStep PageOperation::OnWaitTick()
{
    // The flag is consumed here so that a later tick, or the next operation, does not see it
    // again.
    if (m_state.bConnectDone == 1) {
        m_state.bConnectDone = 0;
        m_state.nWaitTicks = 0;
        return WAIT_READY;
    }
    // Counting from 0, ticks 1 to 30 return WAIT_GOES_ON and raise the count to 30, and tick 31
    // times out, about 1550 ms after the start when the timer runs every WAIT_PERIOD_MS of 50.
    if (m_state.nWaitTicks >= WAIT_TICKS) {
        m_state.nWaitTicks = 0;
        return WAIT_TIMED_OUT;
    }
    ++m_state.nWaitTicks;
    return WAIT_GOES_ON;
}

void PageOperation::StartConnectThread()
{
    // Address and port are copied now, so the worker connects to this operation's device even if
    // the state changes meanwhile; nRun is filled in under the lock.
    auto* pTicket = new Ticket{this, 0, m_state.dwDeviceIp, m_state.nModbusTcpPort};
    {
        std::lock_guard<std::mutex> lock(m_lock);
        pTicket->nRun = ++m_nConnectRun;
        m_bConnecting = TRUE;
        m_bAbandoned = FALSE;
        // A worker of an earlier operation (a restart) may have set it since the start.
        m_state.bConnectDone = 0;
    }
    // No worker will return, so the flags are settled here; otherwise CloseConnection would only
    // mark the connection abandoned, and WaitForConnect would wait out its whole time. The done
    // flag stays 0, so the wait times out.
    if (!AfxBeginThread(ConnectThreadProc, pTicket)) {
        delete pTicket;
        std::lock_guard<std::mutex> lock(m_lock);
        m_bConnecting = FALSE;
        m_connectReturned.notify_all();
    }
}

UINT PageOperation::ConnectThreadProc(LPVOID pParam)
{
    // The heap ticket is copied and freed before the connect, so it is freed however long the
    // connect takes.
    const Ticket ticket = *static_cast<Ticket*>(pParam);
    delete static_cast<Ticket*>(pParam);
    ticket.pOperation->Connect(ticket);
    return 0;
}

void PageOperation::Connect(const Ticket& ticket)
{
    // A second worker blocks here until an earlier worker's connect has returned. The connect runs
    // outside m_lock, so CloseConnection and OnWaitTick are not held up by it.
    std::lock_guard<std::mutex> one(m_connectLock);
    m_connection.ConnectModbusTcp(ticket.nPort, ticket.dwIp);
    std::lock_guard<std::mutex> lock(m_lock);
    // Only the worker of the latest run clears m_bConnecting; an older worker leaves the flag to
    // the current one.
    const bool bCurrent = ticket.nRun == m_nConnectRun;
    if (bCurrent)
        m_bConnecting = FALSE;
    // A worker that was overtaken, or given up on by CloseConnection, closes the connection
    // itself; only the current, wanted connect reports done to OnWaitTick.
    if (!bCurrent || m_bAbandoned)
        m_connection.Close();
    else
        m_state.bConnectDone = 1;
    m_connectReturned.notify_all();
}

void PageOperation::CloseConnection()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // While a worker is connecting, the close is left to that worker, because closing here would
    // race with its connect.
    if (m_bConnecting) {
        m_bAbandoned = TRUE;
        return;
    }
    m_connection.Close();
}

BOOL PageOperation::WaitForConnect(DWORD dwMilliseconds)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // The predicate guards against spurious wakeups and is the result at the time limit. It is
    // TRUE at once when no connect was ever started or the last one has returned.
    return m_connectReturned.wait_for(lock, std::chrono::milliseconds(dwMilliseconds),
                                      [this] { return !m_bConnecting; });
}
