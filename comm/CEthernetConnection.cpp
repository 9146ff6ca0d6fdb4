#include "comm/CEthernetConnection.h"
#include "platform/mfc/AfxIpAddressTable.h"
#include "platform/mfc/AfxMessageBox.h"
#include "res/resource.h"
#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

std::atomic<int> g_bUdpCommandSent{0};

namespace {

using Clock = std::chrono::steady_clock;

constexpr long FIRST_ANSWER_SECONDS = 3, FIRST_ANSWER_MICROSECONDS = 10;
constexpr long NEXT_ANSWER_SECONDS = 1, NEXT_ANSWER_MICROSECONDS = 5;

// What is left of a wait that started at tStart, as select takes it.
bool Remaining(Clock::time_point tStart, long nSeconds, long nMicroseconds, long& nLeftSeconds, long& nLeftMicroseconds)
{
    const auto tEnd = tStart + std::chrono::seconds(nSeconds) + std::chrono::microseconds(nMicroseconds);
    const auto tNow = Clock::now();
    if (tNow >= tEnd)
        return false;
    const long long nLeft = std::chrono::duration_cast<std::chrono::microseconds>(tEnd - tNow).count();
    nLeftSeconds = static_cast<long>(nLeft / 1000000);
    nLeftMicroseconds = static_cast<long>(nLeft % 1000000);
    return true;
}

} // namespace

CEthernetConnection::CEthernetConnection()
{
    std::memset(m_aDevices, 0, sizeof m_aDevices);
    std::memset(&m_saTarget, 0, sizeof m_saTarget);
    std::memset(m_abyReceive, 0, sizeof m_abyReceive);
    g_bUdpCommandSent = 0;
}

void CEthernetConnection::ShowMessage(UINT nTextId)
{
    AfxMessageBox(nTextId, MB_OK);
}

SOCKADDR_IN CEthernetConnection::SocketAddress(DWORD dwAddress, int nPort)
{
    SOCKADDR_IN address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(nPort));
    address.sin_addr.s_addr = dwAddress;
    return address;
}

void CEthernetConnection::SetTarget(DWORD dwAddress, int nPort)
{
    m_saTarget = SocketAddress(dwAddress, nPort);
}

// A socket is only given up for one that is bound: an address whose port is
// taken must not leave the search without the socket of an earlier address.
int CEthernetConnection::CreateSearchSockets(int, long, int nOption)
{
    m_nInterfaceCount = 0;
    AfxSocketInit();
    std::vector<DWORD> addresses;
    AfxGetIpAddressTable(addresses);   // an unreadable table is an empty one
    for (const DWORD dwAddress : addresses) {
        if (dwAddress == htonl(INADDR_ANY) || dwAddress == htonl(INADDR_LOOPBACK))
            continue;
        CSocket candidate;
        if (!candidate.Socket(SOCK_DGRAM))
            continue;
        const int nOn = 1;
        candidate.SetSockOpt(nOption, &nOn, sizeof nOn);
        // Room for a full table of answers and then some: all of them may be
        // waiting before the worker reads the first, and a system's default
        // may hold fewer (a system that grants less keeps its own).
        const int nReceiveBuffer = SEARCH_SOCKET_BUFFER;
        candidate.SetSockOpt(SO_RCVBUF, &nReceiveBuffer, sizeof nReceiveBuffer);
        const SOCKADDR_IN local = SocketAddress(dwAddress, UDP_SEARCH_PORT);
        if (!candidate.Bind(reinterpret_cast<const SOCKADDR*>(&local), sizeof local))
            continue;
        DWORD dwBlocking = 0;
        candidate.IOCtl(FIONBIO, &dwBlocking);
        m_socket.Attach(candidate.Detach());
        if (++m_nInterfaceCount == MAX_INTERFACES)
            break;
    }
    if (m_socket.m_hSocket == INVALID_SOCKET) {
        ShowMessage(IDS_FAILED_TO_CREATE_LOCAL_CONNECTION);
        return 1;
    }
    return 0;
}

int CEthernetConnection::SendDatagram(const void* pData, int nLength, DWORD dwAddress, int nPort)
{
    const SOCKADDR_IN target = SocketAddress(dwAddress, nPort);
    return m_socket.SendTo(pData, nLength, reinterpret_cast<const SOCKADDR*>(&target), sizeof target);
}

int CEthernetConnection::SendSearchRequest(int nPort, DWORD dwAddress)
{
    const SearchRequest request = BuildSearchRequest();
    if (m_socket.WaitWritable(14, 10) != 1)
        return 1;
    const int nSent = SendDatagram(&request, sizeof request, dwAddress, nPort);
    if (nSent == 0 || nSent == SOCKET_ERROR) {
        ShowMessage(IDS_FAILED_TO_SEND_MESSAGE);
        return 1;
    }
    return 0;
}

int CEthernetConnection::ReceiveDatagram(BYTE* pbyBuffer, SOCKADDR_IN& saFrom)
{
    std::memset(&saFrom, 0, sizeof saFrom);
    int nFromLength = sizeof saFrom;
    const int nReceived = m_socket.ReceiveFrom(pbyBuffer, RECEIVE_BUFFER_SIZE, reinterpret_cast<SOCKADDR*>(&saFrom),
                                               &nFromLength);
    // A datagram longer than the buffer arrives cut off with an error; it is
    // still a datagram from its sender, only never one of ours.
    if (nReceived == SOCKET_ERROR && ::WSAGetLastError() == WSAEMSGSIZE)
        return RECEIVE_BUFFER_SIZE + 1;
    return nReceived;
}

// The search worker and a command's reply wait read the one socket at once:
// a datagram one of them saw arrive may be gone when it receives. So the
// receive happens only under the lock, right after a check that finds the
// datagram still there; a blocking receive could otherwise wait for the next.
int CEthernetConnection::WaitAndReceive(long nSeconds, long nMicroseconds, BYTE* pbyBuffer, SOCKADDR_IN& saFrom,
                                        int& nReceived)
{
    const auto tStart = Clock::now();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_receiveLock);
            const int nReady = m_socket.WaitReadable(0, 0);
            if (nReady != 0) {
                if (nReady == 1)
                    nReceived = ReceiveDatagram(pbyBuffer, saFrom);
                return nReady;
            }
        }
        long nLeftSeconds = 0, nLeftMicroseconds = 0;
        if (!Remaining(tStart, nSeconds, nMicroseconds, nLeftSeconds, nLeftMicroseconds))
            return 0;
        const int nReady = m_socket.WaitReadable(nLeftSeconds, nLeftMicroseconds);
        if (nReady != 1)
            return nReady;
    }
}

void CEthernetConnection::CollectSearchAnswers()
{
    ClearDeviceTable();
    BYTE abyBuffer[RECEIVE_BUFFER_SIZE];
    // The wait runs from the start, then from the last device taken, so that
    // datagrams which are not new answers cannot keep the search alive.
    Clock::time_point tWaitStart = Clock::now();
    while (m_nDeviceCount < MAX_DEVICES) {
        const bool bFirst = m_nDeviceCount == 0;
        long nSeconds = 0, nMicroseconds = 0;
        if (!Remaining(tWaitStart, bFirst ? FIRST_ANSWER_SECONDS : NEXT_ANSWER_SECONDS,
                       bFirst ? FIRST_ANSWER_MICROSECONDS : NEXT_ANSWER_MICROSECONDS, nSeconds, nMicroseconds))
            break;
        SOCKADDR_IN from;
        int nReceived = 0;
        if (WaitAndReceive(nSeconds, nMicroseconds, abyBuffer, from, nReceived) != 1)
            break;
        if (!IsDeviceAnswer(abyBuffer, nReceived))
            continue;
        DeviceAnswer answer;
        std::memcpy(&answer, abyBuffer, sizeof answer);
        const DWORD dwSender = from.sin_addr.s_addr;
        const int nCount = m_nDeviceCount;
        bool bKnown = false;
        for (int i = 0; i < nCount && !bKnown; ++i)
            bKnown = m_aDevices[i].dwIpAddress == dwSender
                && std::memcmp(m_aDevices[i].abyMac, answer.abyMac, sizeof answer.abyMac) == 0;
        if (bKnown)
            continue;
        FillDeviceEntry(m_aDevices[nCount], answer, dwSender);
        m_nDeviceCount = nCount + 1;
        tWaitStart = Clock::now();
    }
}

// The count goes first: a reader on another thread never sees cleared
// entries counted, also during the wait before the answers come.
void CEthernetConnection::ClearDeviceTable()
{
    m_nDeviceCount = 0;
    std::memset(m_aDevices, 0, sizeof m_aDevices);
}

void CEthernetConnection::Close()
{
    if (m_socket.m_hSocket != INVALID_SOCKET)
        m_socket.ShutDown(SD_BOTH);
    m_socket.Close();
}
