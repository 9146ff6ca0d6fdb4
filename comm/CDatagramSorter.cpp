/*
 * Sorts datagrams from one shared socket into a queue per reader. Receive first hands out a kept
 * datagram. Otherwise one caller at a time blocks on the socket with the lock released, sorts what
 * arrives through ReceiveWaiting and wakes the other, which meanwhile waits on m_changed. Listen
 * and Stop decide which queues take datagrams.
 */
#include "comm/CDatagramSorter.h"
#include "comm/DeviceProtocol.h"
#include <cstring>

namespace {

// A socket that never falls quiet ends the dropping after this many datagrams.
const int kMaxDropped = 4096;

} // namespace

void CDatagramSorter::Listen(DatagramReader reader)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_abListening[reader] = true;
}

void CDatagramSorter::Stop(DatagramReader reader)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_abListening[reader] = false;
    m_aKept[reader].clear();
}

void CDatagramSorter::DropWaiting()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Bounded so that a socket that keeps receiving cannot hold the lock forever; readers that
    // listen still keep what is drained.
    for (int i = 0; i < kMaxDropped && ReceiveWaiting(); ++i) {
    }
    m_changed.notify_all();
}

DatagramReader CDatagramSorter::ReaderOf(const ReceivedDatagram& datagram)
{
    return IsDeviceAnswer(datagram.abyData, datagram.nLength) ? READER_SEARCH : READER_COMMAND;
}

int CDatagramSorter::Receive(DatagramReader reader, Clock::time_point tDeadline, ReceivedDatagram& datagram)
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        if (TakeKept(reader, datagram))
            return 1;
        const Clock::time_point tNow = Clock::now();
        if (tNow >= tDeadline)
            return 0;
        // Another reader holds the socket, so this one waits for its notify or the deadline, then
        // rechecks its queue and the deadline.
        if (m_bSocketWaited) {
            m_changed.wait_until(lock, tDeadline);
            continue;
        }
        m_bSocketWaited = true;
        // Unlocked so that Listen, Stop, DropWaiting and the other reader are not held up for the
        // whole socket wait.
        lock.unlock();
        const int nReady = WaitReadable(tDeadline - tNow);
        lock.lock();
        m_bSocketWaited = false;
        // The datagram seen may be gone by now: DropWaiting takes what waits
        // without waiting on the socket itself.
        if (nReady == 1)
            ReceiveWaiting();
        // Wakes a reader waiting on m_changed so that it looks at its queue or takes its turn at
        // the socket.
        m_changed.notify_all();
        if (nReady == SOCKET_ERROR)
            return TakeKept(reader, datagram) ? 1 : SOCKET_ERROR;
    }
}

bool CDatagramSorter::TakeKept(DatagramReader reader, ReceivedDatagram& datagram)
{
    std::deque<ReceivedDatagram>& kept = m_aKept[reader];
    if (kept.empty())
        return false;
    datagram = kept.front();
    kept.pop_front();
    return true;
}

bool CDatagramSorter::ReceiveWaiting()
{
    if (m_socket.WaitReadable(0, 0) != 1)
        return false;
    ReceivedDatagram datagram;
    std::memset(&datagram, 0, sizeof datagram);
    int nFromLength = sizeof datagram.from;
    datagram.nLength = m_socket.ReceiveFrom(datagram.abyData, RECEIVE_BUFFER_SIZE,
                                            reinterpret_cast<SOCKADDR*>(&datagram.from), &nFromLength);
    // A datagram longer than the buffer arrives cut off with an error; it is
    // still a datagram from its sender, only never one of ours.
    if (datagram.nLength == SOCKET_ERROR && ::WSAGetLastError() == WSAEMSGSIZE)
        datagram.nLength = RECEIVE_BUFFER_SIZE + 1;
    const DatagramReader reader = ReaderOf(datagram);
    // The datagram is dropped when its reader is not listening or already has kMaxKept waiting.
    if (m_abListening[reader] && m_aKept[reader].size() < kMaxKept)
        m_aKept[reader].push_back(datagram);
    return true;
}

int CDatagramSorter::WaitReadable(Clock::duration wait) const
{
    // Splits the wait into seconds and microseconds, so 2.5 s gives 2 and 500000.
    const long long nMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(wait).count();
    return m_socket.WaitReadable(static_cast<long>(nMicroseconds / 1000000), static_cast<long>(nMicroseconds % 1000000));
}
