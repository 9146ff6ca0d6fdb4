#pragma once
#include "platform/mfc/CString.h"
#include <windows.h>

// The datagrams of the device protocol on UDP port 2323, byte for byte, and
// the pure functions that build and read them. Nothing here touches a socket.

constexpr int UDP_SEARCH_PORT = 2323;
constexpr int DATAGRAM_SIZE = 84;
constexpr int SEARCH_REQUEST_SIZE = 6;
constexpr int PASSWORD_SIZE = 15;

constexpr BYTE MARK_SEARCH = 0xFF;
constexpr BYTE MARK_DEVICE = 0xFE;
constexpr BYTE MARK_REFUSAL = 0xF0;
constexpr BYTE OPCODE_RESTART = 0xFC;
constexpr BYTE OPCODE_DEFAULT_CONFIG = 0xFB;
constexpr BYTE OPCODE_DELETE_ARCHIVE = 0xFD;
constexpr BYTE FUNCTION_SEARCH = 0x02;
constexpr BYTE FUNCTION_SETTINGS = 0x03;

#pragma pack(push, 1)

struct SearchRequest
{
    BYTE byMark;
    BYTE byLength;
    BYTE byFunction;
    BYTE byTail;
    BYTE abyCrc[2];             // low byte first
};

// Addresses travel last octet first; ports high byte first.
struct DeviceAnswer
{
    BYTE byMark;
    BYTE byLength;
    BYTE byFunction;
    BYTE byRestart;
    BYTE byDhcp;
    BYTE abyUnread1[4];
    BYTE abyMac[6];
    BYTE abyGateway[4];
    BYTE abyMask[4];
    char achSerialNo[8];
    char achVersion[6];
    BYTE abyAuxWord1[2];
    BYTE abyAuxWord2[2];
    BYTE abyFtpDataPort[2];
    BYTE abyFtpCommandPort[2];
    BYTE abyWebPort[2];
    BYTE abyModbusPort[2];
    BYTE abyUnread2[11];
    char szName[22];
    BYTE abyCrc[2];
};

struct ChangeIpCommand
{
    BYTE byMark;
    BYTE byLength;
    BYTE byFunction;
    BYTE byRestart;
    BYTE byDhcp;
    BYTE abyIp[4];
    BYTE abyMac[6];
    BYTE abyGateway[4];
    BYTE abyMask[4];
    BYTE abyZero1[14];
    BYTE abyFtpDataPort[2];
    BYTE abyFtpCommandPort[2];
    BYTE abyWebPort[2];
    BYTE abyModbusPort[2];
    BYTE abyZero2[5];
    char achPassword[PASSWORD_SIZE];
    BYTE abyZero3[17];
    BYTE abyCrc[2];             // high byte first
};

struct DeviceCommand
{
    BYTE byOpcode;
    BYTE abyGuard[4];
    BYTE abyMac[6];
    BYTE abyZero1[39];
    char achPassword[PASSWORD_SIZE];
    BYTE abyZero2[17];
    BYTE abyCrc[2];             // low byte first
};

// The settings record form of the reply; the refusal is the single byte 0xF0.
struct CommandReply
{
    BYTE byMark;
    BYTE byLength;
    BYTE byFunction;
    BYTE byUnread1;
    BYTE byDhcp;
    BYTE abyUnread2[10];
    BYTE abyGateway[4];
    BYTE abyMask[4];
    char achSerialNo[8];
    char achVersion[6];
    BYTE abyFtpDataPort[2];
    BYTE abyFtpCommandPort[2];
    BYTE abyWebPort[2];
    BYTE abyModbusPort[2];
    BYTE abyUnread3[37];
    BYTE abyCrc[2];             // high byte first
};

// Filled by the device list; addresses here first octet first.
struct ChangeIpParams
{
    BYTE byRestart;
    BYTE byDhcp;
    BYTE abyIp[4];
    BYTE abyMac[6];
    BYTE abyGateway[4];
    BYTE abyMask[4];
    BYTE abyFtpDataPort[2];
    BYTE abyFtpCommandPort[2];
    BYTE abyWebPort[2];
    BYTE abyModbusPort[2];
    char achPassword[PASSWORD_SIZE];
};

struct DeviceCommandParams
{
    BYTE abyMac[6];
    char achPassword[PASSWORD_SIZE];
};

#pragma pack(pop)

static_assert(sizeof(SearchRequest) == SEARCH_REQUEST_SIZE, "search request layout");
static_assert(sizeof(DeviceAnswer) == DATAGRAM_SIZE, "answer layout");
static_assert(sizeof(ChangeIpCommand) == DATAGRAM_SIZE, "change-IP layout");
static_assert(sizeof(DeviceCommand) == DATAGRAM_SIZE, "command layout");
static_assert(sizeof(CommandReply) == DATAGRAM_SIZE, "reply layout");
static_assert(sizeof(ChangeIpParams) == 43, "change-IP block layout");
static_assert(sizeof(DeviceCommandParams) == 21, "command block layout");

// One device found. All zero before it is filled.
struct DeviceEntry
{
    DWORD dwIpAddress;          // network byte order, as a socket address holds it
    BYTE abyMac[6];
    char achSerialNo[8];
    BYTE abyGateway[4];         // last octet first, as carried
    BYTE abyMask[4];
    char achVersion[6];
    BYTE byDhcp;
    BYTE byRestart;
    BYTE abyAuxWord1[2];
    BYTE abyAuxWord2[2];
    BYTE abyFtpDataPort[2];     // high byte first, as carried
    BYTE abyFtpCommandPort[2];
    BYTE abyWebPort[2];
    BYTE abyModbusPort[2];
    char szName[64];
    BYTE abyCrc[2];
};

// Modbus CRC-16 over nLength bytes from the start value 0xFFFF.
unsigned DatagramCrc(const BYTE* pbyData, int nLength);

SearchRequest BuildSearchRequest();
ChangeIpCommand BuildChangeIpCommand(const ChangeIpParams& params);
DeviceCommand BuildDeviceCommand(BYTE byOpcode, const BYTE abyGuard[4], const DeviceCommandParams& params);

// An answer is exactly 84 bytes with FE, a length of at least 84, and function 2.
bool IsDeviceAnswer(const BYTE* pbyData, int nLength);
void FillDeviceEntry(DeviceEntry& entry, const DeviceAnswer& answer, DWORD dwSender);
void UpdateDeviceEntry(DeviceEntry& entry, const CommandReply& reply, DWORD dwSender);
// The record's check bytes and its first three bytes FE 54 03.
bool IsCheckedReply(const CommandReply& reply);

// Gateway and mask of an entry as the user reads them, first octet first.
CString FormatCarriedAddress(const BYTE abyCarried[4]);
