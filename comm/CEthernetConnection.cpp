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

using Clock = CDatagramSorter::Clock;

constexpr auto FIRST_ANSWER_WAIT = std::chrono::seconds(3) + std::chrono::microseconds(10);
constexpr auto NEXT_ANSWER_WAIT = std::chrono::seconds(1) + std::chrono::microseconds(5);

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

// Answers that wait in the socket when the request goes are answers to an
// earlier search (one that ended at a full table, say): they are not counted.
int CEthernetConnection::SendSearchRequest(int nPort, DWORD dwAddress)
{
    const SearchRequest request = BuildSearchRequest();
    if (m_socket.WaitWritable(14, 10) != 1)
        return 1;
    m_sorter.DropWaiting();
    m_sorter.Listen(READER_SEARCH);
    const int nSent = SendDatagram(&request, sizeof request, dwAddress, nPort);
    if (nSent == 0 || nSent == SOCKET_ERROR) {
        const int nError = ::WSAGetLastError();
        m_sorter.Stop(READER_SEARCH);
        // A socket that the program shut or closed under the search (it is
        // ending) is no failure to tell the user about.
        if (nError != WSAESHUTDOWN && nError != WSAENOTSOCK)
            ShowMessage(IDS_FAILED_TO_SEND_MESSAGE);
        return 1;
    }
    return 0;
}

void CEthernetConnection::CollectSearchAnswers()
{
    ClearDeviceTable();
    m_sorter.Listen(READER_SEARCH);
    // The wait runs from the start, then from the last device taken, so that
    // answers which are not new cannot keep the search alive.
    Clock::time_point tDeadline = Clock::now() + FIRST_ANSWER_WAIT;
    while (m_nDeviceCount < MAX_DEVICES) {
        ReceivedDatagram datagram;
        if (m_sorter.Receive(READER_SEARCH, tDeadline, datagram) != 1)
            break;
        if (!IsDeviceAnswer(datagram.abyData, datagram.nLength))
            continue;
        DeviceAnswer answer;
        std::memcpy(&answer, datagram.abyData, sizeof answer);
        if (AddDevice(answer, datagram.from.sin_addr.s_addr))
            tDeadline = Clock::now() + NEXT_ANSWER_WAIT;
    }
    m_sorter.Stop(READER_SEARCH);
}

// False when the table holds the device already.
bool CEthernetConnection::AddDevice(const DeviceAnswer& answer, DWORD dwSender)
{
    const auto lock = LockTable();
    const int nCount = m_nDeviceCount;
    for (int i = 0; i < nCount; ++i) {
        if (m_aDevices[i].dwIpAddress == dwSender
            && std::memcmp(m_aDevices[i].abyMac, answer.abyMac, sizeof answer.abyMac) == 0)
            return false;
    }
    FillDeviceEntry(m_aDevices[nCount], answer, dwSender);
    m_nDeviceCount = nCount + 1;
    return true;
}

// The count goes first: a reader on another thread never sees cleared
// entries counted, also during the wait before the answers come.
void CEthernetConnection::ClearDeviceTable()
{
    const auto lock = LockTable();
    m_nDeviceCount = 0;
    std::memset(m_aDevices, 0, sizeof m_aDevices);
}

void CEthernetConnection::Close()
{
    if (m_socket.m_hSocket != INVALID_SOCKET)
        m_socket.ShutDown(SD_BOTH);
    m_socket.Close();
}
