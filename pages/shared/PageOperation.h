#pragma once
#include "pages/shared/ConfigPageState.h"
#include "pages/shared/PageProgress.h"
#include "platform/mfc/CWnd.h"
#include <condition_variable>
#include <mutex>

class CEthernetConnection;
class CProgresLong;

// How a configuration page waits for a device before it talks to it. An
// operation (load, save, default MAC) goes:
//
//   UI thread: SetTimer(id, WAIT_PERIOD_MS); StartProgressThread(over TCP?);
//              over Modbus TCP also StartConnectThread()
//   progress worker: hides the page's controls, runs the progress dialog
//   connect worker: ConnectModbusTcp on the page's connection, then the done flag
//   every tick: switch (OnWaitTick()) {
//       WAIT_READY: KillTimer, run the transfer on the UI thread, EndProgress(), show the controls
//       WAIT_TIMED_OUT: KillTimer, EndProgress(), show the controls, message 170, CloseConnection() }
//
// The page ends the progress dialog only through EndProgress(), which ends
// each run once (PageProgress). The page closes its network
// connection only through CloseConnection(): while a connect worker still
// works on the connection, the worker closes it itself when its connect
// returns, and a connect given up sets no done flag.
//
// Every member is for the UI thread unless it says otherwise.
class PageOperation
{
public:
    enum WaitStep
    {
        WAIT_GOES_ON,
        WAIT_READY,       // the connect is over (or nothing was awaited): transfer now
        WAIT_TIMED_OUT,   // WAIT_TICKS ticks without it
    };
    static const UINT WAIT_PERIOD_MS = 50;
    static const int WAIT_TICKS = 30;
    static const int PROGRESS_INTERVAL_MS = 10;

    // All file-level objects of the page; anchor is a window of the page whose
    // object outlives the page window (one of the page's file-level buttons).
    PageOperation(ConfigPageState& state, CProgresLong& dlgProgress, CEthernetConnection& connection,
                  CWnd& anchor, void (*pfnHideControls)());
    PageOperation(const PageOperation&) = delete;
    PageOperation& operator=(const PageOperation&) = delete;

    // Starts a run of the progress dialog on a worker and the wait: the done
    // flag is set at once when nothing is awaited (USB), cleared otherwise.
    void StartProgressThread(BOOL bAwaitConnect);
    // Connects the page's connection to the state's device on a worker; one
    // given up earlier and still connecting is let finish first.
    void StartConnectThread();
    WaitStep OnWaitTick();
    // From any thread.
    void EndProgress();
    void CloseConnection();
    // For an operation without a waiting timer (restart): TRUE once the
    // connect worker has returned, FALSE when it did not within the time.
    BOOL WaitForConnect(DWORD dwMilliseconds);

private:
    struct Ticket
    {
        PageOperation* pOperation;
        int nRun;
        DWORD dwIp;
        int nPort;
    };
    static UINT ConnectThreadProc(LPVOID pParam);
    void Connect(const Ticket& ticket);

    ConfigPageState& m_state;
    CEthernetConnection& m_connection;
    CWnd& m_anchor;
    PageProgress m_progress;

    std::mutex m_lock;
    int m_nConnectRun = 0;
    BOOL m_bConnecting = FALSE;   // the connect worker of m_nConnectRun has not returned
    BOOL m_bAbandoned = FALSE;    // its connection is to be closed when it returns
    std::condition_variable m_connectReturned;
    std::mutex m_connectLock;     // one connect at a time on the connection
};
