#pragma once
#include "platform/mfc/CSocket.h"
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

constexpr int RECEIVE_BUFFER_SIZE = 256;

// One datagram as it came off the socket. nLength is SOCKET_ERROR for a failed
// receive and RECEIVE_BUFFER_SIZE + 1 for a datagram that did not fit.
struct ReceivedDatagram
{
    BYTE abyData[RECEIVE_BUFFER_SIZE];
    int nLength;
    SOCKADDR_IN from;
};

// The two readers of the search socket: the device list's search worker and a
// command's reply wait on the user-interface thread.
enum DatagramReader
{
    READER_SEARCH,
    READER_COMMAND,
    READER_COUNT
};

// The search and a command's reply wait share one socket and may read it at
// the same time. Whichever of them receives a datagram sorts it by kind: a
// search answer belongs to the search, anything else to the command (whose
// wait tells its device's reply from other senders). A datagram is kept for
// its reader while that reader listens, and dropped otherwise, so neither
// reader loses what the other one happened to receive.
//
// One reader at a time waits on the socket; the other waits for what it
// hands on, or for its turn at the socket.
class CDatagramSorter
{
public:
    using Clock = std::chrono::steady_clock;

    explicit CDatagramSorter(CSocket& socket) : m_socket(socket) {}
    CDatagramSorter(const CDatagramSorter&) = delete;
    CDatagramSorter& operator=(const CDatagramSorter&) = delete;

    // From Listen to Stop the reader's datagrams are kept for it, whoever
    // receives them. Listening again keeps what is kept.
    void Listen(DatagramReader reader);
    void Stop(DatagramReader reader);

    // Takes what is waiting in the socket now and keeps it only for the
    // readers that listen: before a search listens, the answers to an earlier
    // search go.
    void DropWaiting();

    // The reader's next datagram: 1 when there is one, 0 when none came
    // before tDeadline, SOCKET_ERROR when the wait on the socket failed.
    int Receive(DatagramReader reader, Clock::time_point tDeadline, ReceivedDatagram& datagram);

    // Which reader a datagram belongs to.
    static DatagramReader ReaderOf(const ReceivedDatagram& datagram);

private:
    // Datagrams kept for a reader that does not read them, at most; a flood
    // beyond that is dropped.
    static const size_t kMaxKept = 1024;

    bool TakeKept(DatagramReader reader, ReceivedDatagram& datagram);
    // Receives one datagram if one is waiting and sorts it; the lock is held.
    bool ReceiveWaiting();
    int WaitReadable(Clock::duration wait) const;

    CSocket& m_socket;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_abListening[READER_COUNT] = {};
    std::deque<ReceivedDatagram> m_aKept[READER_COUNT];
    // A reader is waiting on the socket; the other one waits on m_changed.
    bool m_bSocketWaited = false;
};
