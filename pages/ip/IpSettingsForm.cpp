/*
 * Converts between the register bytes of the network settings and the form's texts. The Format
 * functions turn loaded bytes into cell texts, and CheckIpForm parses each row's text back into
 * the save block at its SAVE_ offset. IpFormCheck records one message for each failed check. After
 * the first failure the text, address, MAC and port checks are skipped, but the two list checks
 * still run. Fields are written as they are parsed, so a failed check leaves a partly rewritten
 * block.
 */
#include "pages/ip/IpSettingsForm.h"
#include "comm/CCommonWnds.h"
#include "res/resource.h"
#include <cstdlib>
#include <cstring>

// DhcpCode maps On to 1 and Off to 0, so the DHCP code is not the list index. For the rate, the
// index is the code, with Auto as 0.
const char* const IP_DHCP_OPTIONS[IP_DHCP_OPTION_COUNT] = {"On", "Off"};
const char* const IP_RATE_OPTIONS[IP_RATE_OPTION_COUNT] = {"Auto", "10Mbit/s", "100Mbit/s"};

namespace {

constexpr int MAX_ADDRESS_LENGTH = 15;
constexpr int MAC_TEXT_LENGTH = 17;
constexpr int MIN_WEB_PORT = 80;
constexpr int MIN_FTP_PORT = 20;

int BigEndian(const BYTE aby[2])
{
    return CCommonWnds::MakeWord(aby[0], aby[1]);
}

void PutBigEndian(int nValue, BYTE* pby)
{
    pby[0] = CCommonWnds::WordByte(static_cast<unsigned>(nValue), 0);
    pby[1] = CCommonWnds::WordByte(static_cast<unsigned>(nValue), 1);
}

// The text's characters, then zero bytes to the end of the field; FALSE when it does not fit.
BOOL PutDeviceText(const CString& strText, int nFieldLength, BYTE* pbyField)
{
    // A text exactly the field's length fills it with no zero after it; FormatDeviceText copes by
    // stopping at the field end.
    if (strText.GetLength() > nFieldLength)
        return FALSE;
    std::memset(pbyField, 0, nFieldLength);
    std::memcpy(pbyField, strText.GetString(), strText.GetLength());
    return TRUE;
}

// The checks of one save, in the order the page runs them.
class IpFormCheck
{
public:
    IpFormCheck(const CString* pastrValues, BYTE* pbySaveBlock, std::vector<UINT>& messages)
        : m_pastrValues(pastrValues), m_pbySave(pbySaveBlock), m_messages(messages)
    {
    }

    // Example: a name that is too long and a DHCP text of Maybe give IDS_NAME_TOO_LONG, then
    // IDS_ONLY_LIST_VALUES. The description, address, MAC and port checks are skipped, but the
    // rate check still runs.
    BOOL Run()
    {
        CheckText(IP_ROW_NAME, NAME_LENGTH, SAVE_NAME, IDS_NAME_TOO_LONG);
        CheckText(IP_ROW_DESCRIPTION, DESCRIPTION_LENGTH, SAVE_DESCRIPTION, IDS_DESCRIPTION_TOO_LONG);
        CheckList(DhcpCode(Value(IP_ROW_DHCP)), SAVE_DHCP);
        CheckAddress(IP_ROW_IP_ADDRESS, SAVE_IP_ADDRESS);
        CheckAddress(IP_ROW_SUBNET_MASK, SAVE_SUBNET_MASK);
        CheckAddress(IP_ROW_GATEWAY, SAVE_GATEWAY);
        CheckMac();
        CheckList(TransmissionRateCode(Value(IP_ROW_TRANSMISSION_RATE)), SAVE_RATE);
        CheckPorts();
        return m_bFailed;
    }

private:
    const CString& Value(int nRow) const { return m_pastrValues[nRow]; }

    void Fail(UINT nMessage)
    {
        m_bFailed = TRUE;
        m_messages.push_back(nMessage);
    }

    void CheckText(int nRow, int nFieldLength, int nOffset, UINT nMessage)
    {
        if (!m_bFailed && !PutDeviceText(Value(nRow), nFieldLength, m_pbySave + nOffset))
            Fail(nMessage);
    }

    // A list's choice is looked at even after a failure; an unknown text keeps the old code.
    void CheckList(int nCode, int nOffset)
    {
        m_pbySave[nOffset] = 0;
        if (nCode < 0)
            Fail(IDS_ONLY_LIST_VALUES);
        else
            m_pbySave[nOffset + 1] = static_cast<BYTE>(nCode);
    }

    void CheckAddress(int nRow, int nOffset)
    {
        if (!m_bFailed && !ParseIpAddress(Value(nRow), m_pbySave + nOffset))
            Fail(IDS_ILLEGAL_DATA_VALUE);
    }

    void CheckMac()
    {
        if (!m_bFailed && !ParseMacAddress(Value(IP_ROW_MAC_ADDRESS), m_pbySave + SAVE_MAC))
            Fail(IDS_WRONG_MAC_FORMAT);
    }

    // All three are converted; one message however many are wrong.
    void CheckPorts()
    {
        if (m_bFailed)
            return;
        // Each port is written to the block even when it is below its minimum.
        const BOOL bDataPort = ParsePort(Value(IP_ROW_FTP_DATA_PORT), MIN_FTP_PORT, m_pbySave + SAVE_FTP_DATA_PORT);
        const BOOL bCommandPort =
            ParsePort(Value(IP_ROW_FTP_COMMAND_PORT), MIN_FTP_PORT, m_pbySave + SAVE_FTP_COMMAND_PORT);
        const BOOL bWebPort = ParsePort(Value(IP_ROW_WEB_PORT), MIN_WEB_PORT, m_pbySave + SAVE_WEB_PORT);
        if (!bDataPort || !bCommandPort || !bWebPort)
            Fail(IDS_NUMBER_TOO_LARGE);
    }

    const CString* m_pastrValues;
    BYTE* m_pbySave;
    std::vector<UINT>& m_messages;
    BOOL m_bFailed = FALSE;
};

} // namespace

CString FormatDottedAddress(const BYTE abyAddress[4])
{
    CString str;
    str.Format("%i.%i.%i.%i", abyAddress[0], abyAddress[1], abyAddress[2], abyAddress[3]);
    return str;
}

CString FormatMacAddress(const BYTE abyMac[6])
{
    CString str;
    str.Format("%02x:%02x:%02x:%02x:%02x:%02x", abyMac[0], abyMac[1], abyMac[2], abyMac[3], abyMac[4], abyMac[5]);
    return str;
}

CString FormatDhcp(const BYTE abyDhcp[2])
{
    return BigEndian(abyDhcp) != 0 ? "On" : "Off";
}

CString FormatTransmissionRate(const BYTE abyRate[2])
{
    const int nCode = BigEndian(abyRate);
    // A code past the list gives empty text, which TransmissionRateCode later refuses: code 1
    // shows 10Mbit/s, code 5 nothing.
    return nCode < IP_RATE_OPTION_COUNT ? IP_RATE_OPTIONS[nCode] : "";
}

CString FormatPort(const BYTE abyPort[2])
{
    CString str;
    str.Format("%i", BigEndian(abyPort));
    return str;
}

// Stops at the first zero byte or at the field end. Without bKeepSpaces every space goes, not only
// trailing ones: AB CD becomes ABCD.
CString FormatDeviceText(const char* pachText, int nFieldLength, BOOL bKeepSpaces)
{
    CString str;
    for (int i = 0; i < nFieldLength && pachText[i] != '\0'; ++i) {
        if (bKeepSpaces || pachText[i] != ' ')
            str += pachText[i];
    }
    return str;
}

int DhcpCode(const CString& strText)
{
    return strText == "On" ? 1 : strText == "Off" ? 0 : -1;
}

int TransmissionRateCode(const CString& strText)
{
    for (int i = 0; i < IP_RATE_OPTION_COUNT; ++i) {
        if (strText == IP_RATE_OPTIONS[i])
            return i;
    }
    return -1;
}

BOOL IsDecimalText(const CString& strText)
{
    // Empty text fails, and so does any sign or space, such as in -1.
    if (strText.IsEmpty())
        return FALSE;
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (strText[i] < '0' || strText[i] > '9')
            return FALSE;
    }
    return TRUE;
}

// Every group is looked at, also after one has failed.
BOOL ParseIpAddress(const CString& strText, BYTE abyAddress[4])
{
    if (strText.GetLength() > MAX_ADDRESS_LENGTH)
        return FALSE;
    BOOL bValid = TRUE;
    int nGroup = 0;
    int nStart = 0;
    for (;;) {
        const int nDot = strText.Find('.', nStart);
        const CString strGroup = nDot < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nDot - nStart);
        if (nGroup < 4) {
            const int nValue = strGroup.GetLength() <= 3 && IsDecimalText(strGroup) ? atoi(strGroup) : -1;
            if (nValue < 0 || nValue > 255)
                bValid = FALSE;
            abyAddress[nGroup] = static_cast<BYTE>(nValue);
        }
        ++nGroup;
        if (nDot < 0)
            break;
        nStart = nDot + 1;
    }
    return bValid && nGroup == 4;
}

BOOL ParseMacAddress(const CString& strText, BYTE abyMac[6])
{
    int nColons = 0;
    for (int i = 0; i < strText.GetLength(); ++i)
        nColons += strText[i] == ':';
    // Only the length and the colon count are checked. Pairs are read at offsets 0, 3, 6, 9, 12
    // and 15, as in aa:bb:cc:dd:ee:ff, so a one-digit group makes a later pair take in a colon.
    if (strText.GetLength() > MAC_TEXT_LENGTH || nColons != 5)
        return FALSE;
    CCommonWnds common;
    for (int i = 0; i < 6; ++i) {
        // A pair past the end of the text is no pair.
        const BYTE byValue = common.HexPairToByte(strText.Mid(3 * i, 2));
        if (common.m_bNotFound)
            return FALSE;
        abyMac[i] = byValue;
    }
    return TRUE;
}

// Example: 8080 with a minimum of 80 passes, and 79 fails, though both are written.
BOOL ParsePort(const CString& strText, int nMinimum, BYTE abyPort[2])
{
    if (!IsDecimalText(strText))
        return FALSE;
    const int nValue = CCommonWnds::TextToNumber(strText);
    PutBigEndian(nValue, abyPort);
    // TextToNumber answers a text it cannot take with 1, below every minimum.
    return nValue >= nMinimum;
}

BOOL CheckIpForm(const CString astrValues[IP_FORM_ROWS], BYTE abySaveBlock[IP_SAVE_BLOCK_SIZE],
                 std::vector<UINT>& messages)
{
    // Messages are appended to the caller's vector; a new checker per call means no failure
    // carries over from an earlier save.
    return IpFormCheck(astrValues, abySaveBlock, messages).Run();
}
