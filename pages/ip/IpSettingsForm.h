#pragma once
#include "platform/mfc/CString.h"
#include <vector>
#include <windows.h>

// The IP page's form without its window: which row shows what, how the
// register bytes of REG_NETWORK_SETTINGS become texts, and how the edited
// texts are checked and encoded for a save.

enum IpFormRow
{
    IP_ROW_BASIC_HEADING = 0,
    IP_ROW_NAME = 1,
    IP_ROW_DESCRIPTION = 2,
    IP_ROW_DHCP_HEADING = 4,
    IP_ROW_DHCP = 5,
    IP_ROW_IP_HEADING = 7,
    IP_ROW_IP_ADDRESS = 8,
    IP_ROW_SUBNET_MASK = 9,
    IP_ROW_GATEWAY = 10,
    IP_ROW_MAC_ADDRESS = 11,
    IP_ROW_TRANSMISSION_RATE = 12,
    IP_ROW_PORTS_HEADING = 14,
    IP_ROW_WEB_PORT = 15,
    IP_ROW_FTP_COMMAND_PORT = 16,
    IP_ROW_FTP_DATA_PORT = 17,
    IP_FORM_ROWS = 18,
};

constexpr int NAME_LENGTH = 8;
constexpr int DESCRIPTION_LENGTH = 20;

// Register data of a save, in register order; the four blocks written are
// 4016 (bytes 0-21), 4029 (22-23), 4031 (24-27) and 4041 (28-55).
constexpr int IP_SAVE_BLOCK_SIZE = 56;
enum IpSaveBlockOffset
{
    SAVE_MAC = 0,
    SAVE_IP_ADDRESS = 6,
    SAVE_SUBNET_MASK = 10,
    SAVE_GATEWAY = 14,
    SAVE_DHCP = 18,
    SAVE_RATE = 20,
    SAVE_WEB_PORT = 22,
    SAVE_FTP_COMMAND_PORT = 24,
    SAVE_FTP_DATA_PORT = 26,
    SAVE_NAME = 28,
    SAVE_DESCRIPTION = 36,
};

// The entries of the form's two lists, in the order offered; a rate's code
// is its position.
constexpr int IP_DHCP_OPTION_COUNT = 2;
constexpr int IP_RATE_OPTION_COUNT = 3;
extern const char* const IP_DHCP_OPTIONS[IP_DHCP_OPTION_COUNT];
extern const char* const IP_RATE_OPTIONS[IP_RATE_OPTION_COUNT];

// Texts as the form shows them.
CString FormatDottedAddress(const BYTE abyAddress[4]);
CString FormatMacAddress(const BYTE abyMac[6]);
// "On" for any value but 0.
CString FormatDhcp(const BYTE abyDhcp[2]);
// "Auto", "10Mbit/s", "100Mbit/s"; empty for a code the list does not know.
CString FormatTransmissionRate(const BYTE abyRate[2]);
CString FormatPort(const BYTE abyPort[2]);
// A device text of a fixed field: up to its first zero byte and never past
// the field; the name drops its spaces, the description keeps them.
CString FormatDeviceText(const char* pachText, int nFieldLength, BOOL bKeepSpaces);

// The options of the form's two lists; -1 for a text not in the list.
int DhcpCode(const CString& strText);
int TransmissionRateCode(const CString& strText);

// Decimal digits only, at least one.
BOOL IsDecimalText(const CString& strText);
// Four dotted decimal groups of one to three digits, each at most 255.
BOOL ParseIpAddress(const CString& strText, BYTE abyAddress[4]);
// Six two-digit hex pairs separated by colons, in either case.
BOOL ParseMacAddress(const CString& strText, BYTE abyMac[6]);
// A port of digits only, from nMinimum to 65535, high byte first.
BOOL ParsePort(const CString& strText, int nMinimum, BYTE abyPort[2]);

// Checks the form's value texts (indexed by row) in the page's order and
// encodes them into abySaveBlock. Once a check has failed, the later ones are
// skipped, except the two lists, which are always checked. Each failed check
// adds its message (string id) in the order shown. Returns TRUE when any
// check failed.
BOOL CheckIpForm(const CString astrValues[IP_FORM_ROWS], BYTE abySaveBlock[IP_SAVE_BLOCK_SIZE],
                 std::vector<UINT>& messages);
