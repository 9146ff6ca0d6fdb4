/*
 * Builds and reads the fixed 84-byte datagrams of the device's UDP protocol, plus its 6-byte
 * search request. Each builder sets every byte of a packed struct and lets a CRC helper sign all
 * bytes before abyCrc, in the byte order that struct's layout names. IsDeviceAnswer and
 * IsCheckedReply test received datagrams, FillDeviceEntry and UpdateDeviceEntry copy them into a
 * DeviceEntry, and FormatCarriedAddress turns its carried addresses into text.
 */
#include "comm/DeviceProtocol.h"
#include "comm/CCommonWnds.h"
#include <cstring>

namespace {

template <typename T>
void PutCrcLowFirst(T& datagram)
{
    // sizeof(T) - 2 covers every byte before abyCrc, which pack(1) places last: 82 bytes for an
    // 84-byte datagram, 4 for the search request.
    const unsigned nCrc = DatagramCrc(reinterpret_cast<const BYTE*>(&datagram), sizeof(T) - 2);
    datagram.abyCrc[0] = CCommonWnds::WordByte(nCrc, 1);
    datagram.abyCrc[1] = CCommonWnds::WordByte(nCrc, 0);
}

template <typename T>
void PutCrcHighFirst(T& datagram)
{
    const unsigned nCrc = DatagramCrc(reinterpret_cast<const BYTE*>(&datagram), sizeof(T) - 2);
    // Same CRC as PutCrcLowFirst, with its two bytes stored in the other order.
    datagram.abyCrc[0] = CCommonWnds::WordByte(nCrc, 0);
    datagram.abyCrc[1] = CCommonWnds::WordByte(nCrc, 1);
}

void ReverseAddress(BYTE abyTo[4], const BYTE abyFrom[4])
{
    // Params hold first octet first, datagrams last octet first: C0 A8 01 0A becomes 0A 01 A8 C0.
    for (int i = 0; i < 4; ++i)
        abyTo[i] = abyFrom[3 - i];
}

// What a search answer and a command reply both carry.
template <typename Record>
void CopySettings(DeviceEntry& entry, const Record& record, DWORD dwSender)
{
    // Serves DeviceAnswer and CommandReply alike, whose fields share names at different offsets;
    // addresses and ports stay in carried order.
    entry.dwIpAddress = dwSender;
    std::memcpy(entry.abyGateway, record.abyGateway, 4);
    std::memcpy(entry.abyMask, record.abyMask, 4);
    std::memcpy(entry.achSerialNo, record.achSerialNo, sizeof entry.achSerialNo);
    std::memcpy(entry.achVersion, record.achVersion, sizeof entry.achVersion);
    entry.byDhcp = record.byDhcp;
    std::memcpy(entry.abyFtpDataPort, record.abyFtpDataPort, 2);
    std::memcpy(entry.abyFtpCommandPort, record.abyFtpCommandPort, 2);
    std::memcpy(entry.abyWebPort, record.abyWebPort, 2);
    std::memcpy(entry.abyModbusPort, record.abyModbusPort, 2);
    std::memcpy(entry.abyCrc, record.abyCrc, 2);
}

} // namespace

unsigned DatagramCrc(const BYTE* pbyData, int nLength)
{
    unsigned nCrc = 0xFFFF;
    for (int i = 0; i < nLength; ++i)
        nCrc = CCommonWnds::Crc16Step(nCrc, pbyData[i]);
    return nCrc;
}

SearchRequest BuildSearchRequest()
{
    SearchRequest request = {MARK_SEARCH, SEARCH_REQUEST_SIZE, FUNCTION_SEARCH, 0xFB, {0, 0}};
    PutCrcLowFirst(request);
    return request;
}

ChangeIpCommand BuildChangeIpCommand(const ChangeIpParams& params)
{
    ChangeIpCommand command;
    // Zeroing first leaves the abyZero fields at 0, and they are inside the CRC.
    std::memset(&command, 0, sizeof command);
    command.byMark = MARK_DEVICE;
    command.byLength = DATAGRAM_SIZE;
    command.byFunction = FUNCTION_SETTINGS;
    command.byRestart = params.byRestart;
    command.byDhcp = params.byDhcp;
    ReverseAddress(command.abyIp, params.abyIp);
    std::memcpy(command.abyMac, params.abyMac, sizeof command.abyMac);
    ReverseAddress(command.abyGateway, params.abyGateway);
    ReverseAddress(command.abyMask, params.abyMask);
    std::memcpy(command.abyFtpDataPort, params.abyFtpDataPort, 2);
    std::memcpy(command.abyFtpCommandPort, params.abyFtpCommandPort, 2);
    std::memcpy(command.abyWebPort, params.abyWebPort, 2);
    std::memcpy(command.abyModbusPort, params.abyModbusPort, 2);
    std::memcpy(command.achPassword, params.achPassword, PASSWORD_SIZE);
    PutCrcHighFirst(command);
    return command;
}

DeviceCommand BuildDeviceCommand(BYTE byOpcode, const BYTE abyGuard[4], const DeviceCommandParams& params)
{
    DeviceCommand command;
    std::memset(&command, 0, sizeof command);
    // This datagram has no mark, length or function byte: the opcode is its first byte.
    command.byOpcode = byOpcode;
    std::memcpy(command.abyGuard, abyGuard, sizeof command.abyGuard);
    std::memcpy(command.abyMac, params.abyMac, sizeof command.abyMac);
    std::memcpy(command.achPassword, params.achPassword, PASSWORD_SIZE);
    PutCrcLowFirst(command);
    return command;
}

bool IsDeviceAnswer(const BYTE* pbyData, int nLength)
{
    // Only the size, mark, length and function are tested, not the CRC; an 85-byte datagram fails
    // even with a valid head.
    return nLength == DATAGRAM_SIZE && pbyData[0] == MARK_DEVICE && pbyData[1] >= DATAGRAM_SIZE
        && pbyData[2] == FUNCTION_SEARCH;
}

void FillDeviceEntry(DeviceEntry& entry, const DeviceAnswer& answer, DWORD dwSender)
{
    std::memset(&entry, 0, sizeof entry);
    CopySettings(entry, answer, dwSender);
    std::memcpy(entry.abyMac, answer.abyMac, sizeof entry.abyMac);
    // 22 bytes into a field of 64: the name stays terminated even when the device fills all 22.
    std::memcpy(entry.szName, answer.szName, sizeof answer.szName);
    entry.byRestart = answer.byRestart;
    std::memcpy(entry.abyAuxWord1, answer.abyAuxWord1, 2);
    std::memcpy(entry.abyAuxWord2, answer.abyAuxWord2, 2);
}

void UpdateDeviceEntry(DeviceEntry& entry, const CommandReply& reply, DWORD dwSender)
{
    // The MAC, name, restart byte and aux words from the search answer are kept.
    CopySettings(entry, reply, dwSender);
}

bool IsCheckedReply(const CommandReply& reply)
{
    const unsigned nCrc = DatagramCrc(reinterpret_cast<const BYTE*>(&reply), DATAGRAM_SIZE - 2);
    // The CRC is compared in the order PutCrcHighFirst writes it, before any field is looked at.
    if (reply.abyCrc[0] != CCommonWnds::WordByte(nCrc, 0) || reply.abyCrc[1] != CCommonWnds::WordByte(nCrc, 1))
        return false;
    return reply.byMark == MARK_DEVICE && reply.byLength == DATAGRAM_SIZE && reply.byFunction == FUNCTION_SETTINGS;
}

CString FormatCarriedAddress(const BYTE abyCarried[4])
{
    CString strText;
    // Printed from the last byte back: carried 0A 01 A8 C0 reads 192.168.1.10.
    strText.Format("%i.%i.%i.%i", abyCarried[3], abyCarried[2], abyCarried[1], abyCarried[0]);
    return strText;
}
