#include "comm/CEthernetConnection.h"
#include "comm/CommandGuards.h"
#include "res/resource.h"
#include <cstring>

namespace {

enum ReplyCode { REPLY_NONE = 0, REPLY_SILENT = 1, REPLY_REFUSED = 2, REPLY_ACCEPTED = 3 };

constexpr int MAX_CHECKED_ATTEMPTS = 5;

} // namespace

int CEthernetConnection::SendChangeIpCommand(DWORD, const ChangeIpParams& params)
{
    g_bUdpCommandSent = 1;
    const ChangeIpCommand command = BuildChangeIpCommand(params);
    if (m_socket.WaitWritable(4, 0) != 1) {
        ShowMessage(IDS_FAILED_TO_CONNECT);
        return 0;
    }
    const int nSent = SendDatagram(&command, sizeof command, htonl(INADDR_BROADCAST));
    if (nSent == 0 || nSent == SOCKET_ERROR) {
        ShowMessage(IDS_FAILED_TO_SEND_MESSAGE);
        return 0;
    }
    return 1;
}

int CEthernetConnection::SendRestartCommand(DWORD dwDestination, const DeviceCommandParams& params)
{
    return SendDeviceCommand(OPCODE_RESTART, dwDestination, params);
}

int CEthernetConnection::SendDefaultConfigCommand(DWORD dwDestination, const DeviceCommandParams& params)
{
    return SendDeviceCommand(OPCODE_DEFAULT_CONFIG, dwDestination, params);
}

int CEthernetConnection::SendDeleteArchiveCommand(DWORD dwDestination, const DeviceCommandParams& params)
{
    return SendDeviceCommand(OPCODE_DELETE_ARCHIVE, dwDestination, params);
}

int CEthernetConnection::SendDeviceCommand(BYTE byOpcode, DWORD dwDestination, const DeviceCommandParams& params)
{
    BYTE abyGuard[4];
    GetOpcodeGuard(byOpcode, abyGuard);
    const DeviceCommand command = BuildDeviceCommand(byOpcode, abyGuard, params);
    if (m_socket.WaitWritable(4, 0) != 1)
        return 0;
    const int nSent = SendDatagram(&command, sizeof command, dwDestination);
    return nSent > 0 ? 1 : 0;
}

int CEthernetConnection::WaitCheckedReply(int nIndex, DWORD dwAddress)
{
    return WaitReply(nIndex, dwAddress, true);
}

int CEthernetConnection::WaitCommandReply(int nIndex, DWORD dwAddress)
{
    return WaitReply(nIndex, dwAddress, false);
}

// Every datagram that reaches the port during the wait takes part: one from
// another sender uses up an attempt, so a busy network can exhaust the wait.
int CEthernetConnection::WaitReply(int nIndex, DWORD dwAddress, bool bChecked)
{
    BYTE abyBuffer[RECEIVE_BUFFER_SIZE];
    for (int nAttempt = 0;; ++nAttempt) {
        if (nAttempt > m_nDeviceCount || (bChecked && nAttempt == MAX_CHECKED_ATTEMPTS))
            return REPLY_NONE;
        SOCKADDR_IN from;
        int nReceived = 0;
        const int nReady = bChecked ? WaitAndReceive(1, 10, abyBuffer, from, nReceived)
                                    : WaitAndReceive(4, 0, abyBuffer, from, nReceived);
        if (nReady == SOCKET_ERROR)
            continue;
        if (nReady == 0)
            return bChecked ? REPLY_SILENT : REPLY_NONE;
        if (from.sin_addr.s_addr != dwAddress)
            continue;
        if (nReceived == SOCKET_ERROR || nReceived == 0) {
            ShowMessage(IDS_FAILED_TO_CONNECT);
            return REPLY_REFUSED;
        }
        if (nReceived != DATAGRAM_SIZE)
            return REPLY_REFUSED;
        CommandReply reply;
        std::memcpy(&reply, abyBuffer, sizeof reply);
        if (bChecked && !IsCheckedReply(reply))
            return REPLY_REFUSED;
        // A reply for an index outside the table has nowhere to go.
        if (nIndex >= 0 && nIndex < MAX_DEVICES)
            UpdateDeviceEntry(m_aDevices[nIndex], reply, dwAddress);
        return REPLY_ACCEPTED;
    }
}
