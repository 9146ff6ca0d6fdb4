#include "comm/CEthernetConnection.h"
#include "platform/mfc/AfxIpAddressTable.h"
#include "platform/mfc/AfxMessageBox.h"
#include "res/resource.h"
#include <chrono>
#include <cstring>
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
    std::memset(&m_saFrom, 0, sizeof m_saFrom);
    std::memset(m_abyReceive, 0, sizeof m_abyReceive);
    g_bUdpCommandSent = 0;
}

void CEthernetConnection::ShowMessage(UINT nTextId)
{
    AfxMessageBox(nTextId, MB_OK);
}

void CEthernetConnection::SetTarget(DWORD dwAddress, int nPort)
{
    std::memset(&m_saTarget, 0, sizeof m_saTarget);
    m_saTarget.sin_family = AF_INET;
    m_saTarget.sin_port = htons(static_cast<u_short>(nPort));
    m_saTarget.sin_addr.s_addr = dwAddress;
}

int CEthernetConnection::CreateSearchSockets(int, long, int nOption)
{
    m_nInterfaceCount = 0;
    AfxSocketInit();
    std::vector<DWORD> addresses;
    if (!AfxGetIpAddressTable(addresses)) {
        ShowMessage(IDS_FAILED_TO_CREATE_LOCAL_CONNECTION);
        return 1;
    }
    for (const DWORD dwAddress : addresses) {
        if (dwAddress == htonl(INADDR_ANY) || dwAddress == htonl(INADDR_LOOPBACK))
            continue;
        SetTarget(dwAddress, UDP_SEARCH_PORT);
        // The new socket takes the place of the one of an earlier address.
        if (!m_socket.Socket(SOCK_DGRAM))
            continue;
        const int nOn = 1;
        m_socket.SetSockOpt(nOption, &nOn, sizeof nOn);
        if (!m_socket.Bind(reinterpret_cast<const SOCKADDR*>(&m_saTarget), sizeof m_saTarget)) {
            m_socket.Close();
            continue;
        }
        DWORD dwBlocking = 0;
        m_socket.IOCtl(FIONBIO, &dwBlocking);
        if (++m_nInterfaceCount == MAX_INTERFACES)
            break;
    }
    if (m_nInterfaceCount == 0) {
        ShowMessage(IDS_FAILED_TO_CREATE_LOCAL_CONNECTION);
        return 1;
    }
    return 0;
}

int CEthernetConnection::SendSearchRequest(int nPort, DWORD dwAddress)
{
    const SearchRequest request = BuildSearchRequest();
    SetTarget(dwAddress, nPort);
    if (m_socket.WaitWritable(14, 10) != 1)
        return 1;
    const int nSent = m_socket.SendTo(&request, sizeof request, reinterpret_cast<const SOCKADDR*>(&m_saTarget),
                                      sizeof m_saTarget);
    if (nSent == 0 || nSent == SOCKET_ERROR) {
        ShowMessage(IDS_FAILED_TO_SEND_MESSAGE);
        return 1;
    }
    return 0;
}

int CEthernetConnection::ReceiveDatagram(BYTE* pbyBuffer)
{
    std::memset(&m_saFrom, 0, sizeof m_saFrom);
    int nFromLength = sizeof m_saFrom;
    const int nReceived = m_socket.ReceiveFrom(pbyBuffer, RECEIVE_BUFFER_SIZE, reinterpret_cast<SOCKADDR*>(&m_saFrom),
                                               &nFromLength);
    // A datagram longer than the buffer arrives cut off with an error; it is
    // still a datagram from its sender, only never one of ours.
    if (nReceived == SOCKET_ERROR && ::WSAGetLastError() == WSAEMSGSIZE)
        return RECEIVE_BUFFER_SIZE + 1;
    return nReceived;
}

void CEthernetConnection::CollectSearchAnswers()
{
    // The count goes first: a reader on another thread never sees cleared entries counted.
    m_nDeviceCount = 0;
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
        if (m_socket.WaitReadable(nSeconds, nMicroseconds) != 1)
            break;
        const int nReceived = ReceiveDatagram(abyBuffer);
        if (!IsDeviceAnswer(abyBuffer, nReceived))
            continue;
        DeviceAnswer answer;
        std::memcpy(&answer, abyBuffer, sizeof answer);
        const DWORD dwSender = m_saFrom.sin_addr.s_addr;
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

void CEthernetConnection::ClearDeviceTable()
{
    std::memset(m_aDevices, 0, sizeof m_aDevices);
}

void CEthernetConnection::Close()
{
    if (m_socket.m_hSocket != INVALID_SOCKET)
        m_socket.ShutDown(SD_BOTH);
    m_socket.Close();
}
