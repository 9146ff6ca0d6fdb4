#include "comm/CEthernetConnection.h"
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int MBAP_HEADER_SIZE = 6;
constexpr DWORD SEND_WAIT_MS = 4000;
constexpr DWORD RESPONSE_WAIT_MS = 10000;
constexpr auto RESPONSE_WAIT = std::chrono::milliseconds(RESPONSE_WAIT_MS);

} // namespace

void CEthernetConnection::ConnectModbusTcp(int nPort, DWORD dwAddress)
{
    // Only one connect, of whichever page comes first, takes the flag.
    if (g_bUdpCommandSent.exchange(0) == 1) {
        m_socket.Close();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        return;
    }
    AfxSocketInit();
    if (dwAddress == 0) {
        m_nErrorState = MODBUS_NOT_CONNECTED;
        return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    m_nErrorState = MODBUS_READY;
    SetTarget(dwAddress, nPort);
    if (!m_socket.Socket(SOCK_STREAM)) {
        m_nErrorState = MODBUS_NOT_CONNECTED;
        return;
    }
    const int nOn = 1;
    m_socket.SetSockOpt(SO_REUSEADDR, &nOn, sizeof nOn);
    // A request waits for the socket in its send and its response in its
    // receive, within these limits: a wait of its own before each would cost
    // every request another round trip to the Wine server.
    if (!m_socket.SetSockOpt(SO_SNDTIMEO, &SEND_WAIT_MS, sizeof SEND_WAIT_MS)
        || !m_socket.SetSockOpt(SO_RCVTIMEO, &RESPONSE_WAIT_MS, sizeof RESPONSE_WAIT_MS)) {
        m_socket.Close();
        m_nErrorState = MODBUS_NOT_CONNECTED;
        return;
    }
    if (!m_socket.Connect(reinterpret_cast<const SOCKADDR*>(&m_saTarget), sizeof m_saTarget)) {
        m_socket.Close();
        m_nErrorState = MODBUS_NOT_CONNECTED;
    }
}

void CEthernetConnection::SendModbusRequest(int nPort, DWORD dwAddress, int nFunctionCode, int nTransaction,
                                            BYTE byUnit, int nLength, RegisterRange registers, const BYTE* pbyData)
{
    if (dwAddress == 0 || m_nErrorState != MODBUS_READY)
        return;
    SetTarget(dwAddress, nPort);
    const BYTE* pbyRequest = nFunctionCode == FUNCTION_WRITE_REGISTERS
        ? m_frame.BuildWriteRequest(nFunctionCode, nTransaction, byUnit, pbyData)
        : m_frame.BuildRequest(nFunctionCode, nTransaction, byUnit, registers);
    // Waits for room in the socket up to its send time-out; a socket that is
    // not there, or that gets no room in time, fails the send.
    const int nSent = m_socket.Send(pbyRequest, std::min(std::max(nLength, 0), FRAME_BUFFER_SIZE));
    if (nSent == 0 || nSent == SOCKET_ERROR)
        m_nErrorState = MODBUS_NOT_SENT;
}

// Takes one whole response, however the network splits it, as far as its
// MBAP length field says, all within the one wait. Bytes beyond the buffer
// are read and dropped so that they cannot pose as the next response.
bool CEthernetConnection::ReceiveComplete(BYTE* pbyResponse, int& nLength)
{
    const auto tEnd = Clock::now() + RESPONSE_WAIT;
    int nExpected = RECEIVE_BUFFER_SIZE;
    int nTotal = 0;
    nLength = 0;
    BYTE abyDiscard[RECEIVE_BUFFER_SIZE];
    while (nTotal < nExpected) {
        // The first piece is waited for by the receive itself, whose time-out
        // is the whole wait; each further piece within what is left of it.
        if (nTotal > 0) {
            const long long nLeft =
                std::chrono::duration_cast<std::chrono::microseconds>(tEnd - Clock::now()).count();
            if (nLeft <= 0)
                return false;
            if (m_socket.WaitReadable(static_cast<long>(nLeft / 1000000), static_cast<long>(nLeft % 1000000)) != 1)
                return false;
        }
        BYTE* pbyInto = nTotal < RECEIVE_BUFFER_SIZE ? pbyResponse + nTotal : abyDiscard;
        const int nRoom = nTotal < RECEIVE_BUFFER_SIZE ? RECEIVE_BUFFER_SIZE - nTotal : RECEIVE_BUFFER_SIZE;
        const int nReceived = m_socket.Receive(pbyInto, std::min(nRoom, nExpected - nTotal));
        if (nReceived == 0 || nReceived == SOCKET_ERROR)
            return false;
        nTotal += nReceived;
        if (nTotal >= MBAP_HEADER_SIZE && nExpected == RECEIVE_BUFFER_SIZE)
            nExpected = MBAP_HEADER_SIZE + pbyResponse[4] * 256 + pbyResponse[5];
    }
    nLength = std::min(nTotal, RECEIVE_BUFFER_SIZE);
    return true;
}

void CEthernetConnection::ReceiveModbusResponse()
{
    if (m_nErrorState != MODBUS_READY)
        return;
    BYTE abyResponse[RECEIVE_BUFFER_SIZE];
    int nLength = 0;
    if (!ReceiveComplete(abyResponse, nLength)) {
        m_nErrorState = MODBUS_NO_RESPONSE;
        return;
    }
    m_nReceived = nLength;
    std::memcpy(m_abyReceive, abyResponse, nLength);
    std::memset(m_abyReceive + nLength, 0, RECEIVE_BUFFER_SIZE - nLength);
}

int CEthernetConnection::WrapTransactionId(int nCounter)
{
    return nCounter < 0xFFFF ? nCounter : 1;
}

int CEthernetConnection::GetResponseWord(RegisterRange registers, int nTransaction, DWORD dwAddress)
{
    SendModbusRequest(ntohs(m_saTarget.sin_port), dwAddress, FUNCTION_READ_REGISTERS, nTransaction, MODBUS_UNIT, 12,
                      registers, nullptr);
    ReceiveModbusResponse();
    if (m_frame.CheckException(FUNCTION_READ_REGISTERS, m_abyReceive[7], m_abyReceive[8]) == 0)
        return 0xFFFF;
    return m_abyReceive[9] * 256 + m_abyReceive[10];
}

int CEthernetConnection::GetResponseDword(RegisterRange registers, int nTransaction, DWORD dwAddress)
{
    SendModbusRequest(ntohs(m_saTarget.sin_port), dwAddress, FUNCTION_READ_REGISTERS, nTransaction, MODBUS_UNIT, 12,
                      registers, nullptr);
    ReceiveModbusResponse();
    m_frame.CheckException(FUNCTION_READ_REGISTERS, m_abyReceive[7], m_abyReceive[8]);
    return static_cast<int>((static_cast<DWORD>(m_abyReceive[9]) << 24) | (m_abyReceive[10] << 16)
                            | (m_abyReceive[11] << 8) | m_abyReceive[12]);
}
