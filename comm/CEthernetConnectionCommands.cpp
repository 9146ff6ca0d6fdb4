#include "comm/CEthernetConnection.h"
#include "comm/CommandGuards.h"
#include "res/resource.h"
#include <chrono>
#include <cstring>

namespace {

enum ReplyCode { REPLY_NONE = 0, REPLY_SILENT = 1, REPLY_REFUSED = 2, REPLY_ACCEPTED = 3 };

constexpr int MAX_CHECKED_ATTEMPTS = 5;
constexpr auto CHECKED_ATTEMPT_WAIT = std::chrono::seconds(1) + std::chrono::microseconds(10);
constexpr auto COMMAND_ATTEMPT_WAIT = std::chrono::seconds(4);

// A command's datagrams are kept for its reply wait from before it is sent
// (a quick reply may be received by a search meanwhile) to the wait's end.
class CommandListening
{
public:
    explicit CommandListening(CDatagramSorter& sorter) : m_sorter(sorter) { m_sorter.Listen(READER_COMMAND); }
    ~CommandListening()
    {
        if (!m_bKept)
            m_sorter.Stop(READER_COMMAND);
    }
    CommandListening(const CommandListening&) = delete;
    CommandListening& operator=(const CommandListening&) = delete;
    // The command went out: its wait stops the listening.
    void Keep() { m_bKept = true; }

private:
    CDatagramSorter& m_sorter;
    bool m_bKept = false;
};

// What waits in the socket before a command goes out answers an earlier one
// (a reply that came after its wait was over, or a copy of it): only what
// comes after the send may be this command's reply. A listening search keeps
// its answers.
void DropEarlierReplies(CDatagramSorter& sorter)
{
    sorter.DropWaiting();
}

} // namespace

int CEthernetConnection::SendChangeIpCommand(DWORD, const ChangeIpParams& params)
{
    g_bUdpCommandSent = 1;
    const ChangeIpCommand command = BuildChangeIpCommand(params);
    if (m_socket.WaitWritable(4, 0) != 1) {
        ShowMessage(IDS_FAILED_TO_CONNECT);
        return 0;
    }
    DropEarlierReplies(m_sorter);
    CommandListening listening(m_sorter);
    const int nSent = SendDatagram(&command, sizeof command, htonl(INADDR_BROADCAST));
    if (nSent == 0 || nSent == SOCKET_ERROR) {
        ShowMessage(IDS_FAILED_TO_SEND_MESSAGE);
        return 0;
    }
    listening.Keep();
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
    DropEarlierReplies(m_sorter);
    CommandListening listening(m_sorter);
    if (SendDatagram(&command, sizeof command, dwDestination) <= 0)
        return 0;
    listening.Keep();
    return 1;
}

int CEthernetConnection::WaitCheckedReply(int nIndex, DWORD dwAddress)
{
    return WaitReply(nIndex, dwAddress, true);
}

int CEthernetConnection::WaitCommandReply(int nIndex, DWORD dwAddress)
{
    return WaitReply(nIndex, dwAddress, false);
}

// Every datagram of the command's kind that reaches the port during the wait
// takes part: one from another sender uses up an attempt, so a busy network
// can exhaust the wait. Search answers are the search's and take no part.
int CEthernetConnection::WaitReply(int nIndex, DWORD dwAddress, bool bChecked)
{
    CommandListening listening(m_sorter);
    for (int nAttempt = 0;; ++nAttempt) {
        if (nAttempt > m_nDeviceCount || (bChecked && nAttempt == MAX_CHECKED_ATTEMPTS))
            return REPLY_NONE;
        ReceivedDatagram datagram;
        const auto tDeadline = CDatagramSorter::Clock::now() + (bChecked ? CHECKED_ATTEMPT_WAIT : COMMAND_ATTEMPT_WAIT);
        const int nReady = m_sorter.Receive(READER_COMMAND, tDeadline, datagram);
        if (nReady == SOCKET_ERROR)
            continue;
        if (nReady == 0)
            return bChecked ? REPLY_SILENT : REPLY_NONE;
        if (datagram.from.sin_addr.s_addr != dwAddress)
            continue;
        return JudgeReply(nIndex, dwAddress, bChecked, datagram);
    }
}

// The reply from the device's own address.
int CEthernetConnection::JudgeReply(int nIndex, DWORD dwAddress, bool bChecked, const ReceivedDatagram& datagram)
{
    if (datagram.nLength == SOCKET_ERROR || datagram.nLength == 0) {
        ShowMessage(IDS_FAILED_TO_CONNECT);
        return REPLY_REFUSED;
    }
    if (datagram.nLength != DATAGRAM_SIZE)
        return REPLY_REFUSED;
    CommandReply reply;
    std::memcpy(&reply, datagram.abyData, sizeof reply);
    if (bChecked && !IsCheckedReply(reply))
        return REPLY_REFUSED;
    // A reply for an index outside the table has nowhere to go.
    if (nIndex >= 0 && nIndex < MAX_DEVICES) {
        const auto lock = LockTable();
        UpdateDeviceEntry(m_aDevices[nIndex], reply, dwAddress);
    }
    return REPLY_ACCEPTED;
}
