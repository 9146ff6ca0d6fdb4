/*
 * Tests the IP page's form logic without a window. It covers parsing of address, MAC and port
 * texts, turning register bytes into the texts shown, and CheckIpForm's checking and encoding of a
 * whole form into the save block. Most tests run a table of cases through one function, compare
 * validity, and compare the bytes where the text is valid. IpFormCheck starts from a form that
 * passes every check. Each test changes one or more rows; the table-driven tests change one row
 * and put it back, so every case fails on its own field only.
 */
#include "pages/ip/IpSettingsForm.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

TEST(IpSettingsForm, AddressTexts)
{
    struct Case
    {
        const char* pszText;
        bool bValid;
        Bytes address;
    };
    const Case cases[] = {
        {"192.168.1.10", true, {192, 168, 1, 10}},
        {"0.0.0.0", true, {0, 0, 0, 0}},
        {"255.255.255.255", true, {255, 255, 255, 255}},
        {"010.001.000.009", true, {10, 1, 0, 9}},
        {"256.1.1.1", false, {}},
        {"1..2.3", false, {}},
        {"1.2.3.", false, {}},
        {".1.2.3", false, {}},
        {"1.2.3.4.5", false, {}},
        {"1000.1.1.1", false, {}},
        {"1.2.3.a", false, {}},
        {"1.2.3. 4", false, {}},
        {"1.2.3", false, {}},
        {"", false, {}},
        // Anything but a digit would count as 10 in a group: 1.2.3.1# would be 1.2.3.20.
        {"1.2.3.1#", false, {}},
        {"1.2.3.-1", false, {}},
        {"1.2.3.+1", false, {}},
        {"192.168.100.1000", false, {}},   // 16 characters
    };
    for (const Case& c : cases) {
        BYTE abyAddress[4] = {};
        // ParseIpAddress returns a BOOL, and != FALSE turns it into a bool to compare with
        // c.bValid. The bytes are compared only for valid cases; what a failed parse leaves in
        // abyAddress is not checked.
        EXPECT_EQ(c.bValid, ParseIpAddress(c.pszText, abyAddress) != FALSE) << c.pszText;
        if (c.bValid) {
            EXPECT_EQ(c.address, Bytes(abyAddress, abyAddress + 4)) << c.pszText;
        }
    }
}

// Only six groups of two hex digits joined by colons pass, and hex letters may be in either case.
// A missing group, a one-digit group, dashes, a trailing colon or a non-hex letter all fail.
TEST(IpSettingsForm, MacTexts)
{
    struct Case
    {
        const char* pszText;
        bool bValid;
    };
    const Case cases[] = {
        {"00:1a:2B:3c:4D:5e", true},
        {"00:1a:2b:3c:4d", false},
        {"00-1a-2b-3c-4d-5e", false},
        {"0:1a:2b:3c:4d:5e", false},
        {"00:1a:2b:3c:4d:5e:", false},
        {"00:1a:2b:3c:4d:5g", false},
        {"001a:2b:3c:4d:5e::", false},
        {"", false},
    };
    for (const Case& c : cases) {
        BYTE abyMac[6] = {};
        EXPECT_EQ(c.bValid, ParseMacAddress(c.pszText, abyMac) != FALSE) << c.pszText;
    }
    BYTE abyMac[6] = {};
    ASSERT_TRUE(ParseMacAddress("00:1a:2B:3c:4D:5e", abyMac));
    EXPECT_EQ((Bytes{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}), Bytes(abyMac, abyMac + 6));
}

// nMinimum is the lowest port accepted and 65535 the highest, so 65536 fails. Only plain digits
// pass, so signs, blanks and the empty text are refused.
TEST(IpSettingsForm, PortTexts)
{
    struct Case
    {
        const char* pszText;
        int nMinimum;
        bool bValid;
    };
    const Case cases[] = {
        {"80", 80, true},      {"79", 80, false},    {"20", 20, true},   {"19", 20, false},
        {"65535", 20, true},   {"65536", 20, false}, {"100000", 20, false},
        // Without the digit rule "2a" would be 30 and pass.
        {"2a", 20, false},     {"8 0", 20, false},   {"", 20, false},    {"-80", 20, false},
    };
    for (const Case& c : cases) {
        BYTE abyPort[2] = {};
        EXPECT_EQ(c.bValid, ParsePort(c.pszText, c.nMinimum, abyPort) != FALSE) << c.pszText;
    }
    BYTE abyPort[2] = {};
    ASSERT_TRUE(ParsePort("502", 20, abyPort));
    // The port comes out high byte first: 502 is 0x01F6, giving {0x01, 0xF6}.
    EXPECT_EQ((Bytes{0x01, 0xF6}), Bytes(abyPort, abyPort + 2));
}

// DHCP reads On when either of its two bytes is nonzero, as {1, 0} shows. Rate codes 0 to 2 give
// the three list texts. Codes 3 and 4, and a nonzero high byte, give an empty text.
TEST(IpSettingsForm, RegisterBytesBecomeTheTextsShown)
{
    const BYTE abyIp[4] = {198, 19, 0, 10};
    EXPECT_STREQ("198.19.0.10", FormatDottedAddress(abyIp));
    const BYTE abyMac[6] = {0x02, 0x4B, 0x54, 0x00, 0xAB, 0x0F};
    EXPECT_STREQ("02:4b:54:00:ab:0f", FormatMacAddress(abyMac));
    const BYTE abyOff[2] = {0, 0}, abyOn[2] = {0, 1}, abyHighOn[2] = {1, 0};
    EXPECT_STREQ("Off", FormatDhcp(abyOff));
    EXPECT_STREQ("On", FormatDhcp(abyOn));
    EXPECT_STREQ("On", FormatDhcp(abyHighOn));
    const char* const apszRates[] = {"Auto", "10Mbit/s", "100Mbit/s", "", ""};
    for (BYTE byCode = 0; byCode < 5; ++byCode) {
        const BYTE abyRate[2] = {0, byCode};
        EXPECT_STREQ(apszRates[byCode], FormatTransmissionRate(abyRate)) << int(byCode);
    }
    const BYTE abyHighRate[2] = {1, 1};
    EXPECT_STREQ("", FormatTransmissionRate(abyHighRate));
    const BYTE abyPort[2] = {0xFF, 0xFF};
    EXPECT_STREQ("65535", FormatPort(abyPort));
}

TEST(IpSettingsForm, DeviceTextsEndAtTheirFirstZeroOrTheirField)
{
    const char achName[8] = {'A', 'B', ' ', 'C', 'D', 0, 'X', 'Y'};
    // With FALSE the blank is left out, giving "ABCD"; with TRUE it is kept, giving "AB CD".
    // Either way, the bytes after the first zero are ignored.
    EXPECT_STREQ("ABCD", FormatDeviceText(achName, 8, FALSE));
    EXPECT_STREQ("AB CD", FormatDeviceText(achName, 8, TRUE));
    // A full field has no zero byte: the text stops at the field's end.
    const char achFull[12] = {'K', 'T', '4', '7', '-', '0', '0', '0', 'N', 'E', 'X', 'T'};
    EXPECT_STREQ("KT47-000", FormatDeviceText(achFull, 8, FALSE));
}

// A form as a device with sensible settings would fill it.
class IpFormCheck : public testing::Test
{
protected:
    IpFormCheck()
    {
        m_astrValues[IP_ROW_NAME] = "KT47-000";
        m_astrValues[IP_ROW_DESCRIPTION] = "Boiler room, hall B";
        m_astrValues[IP_ROW_DHCP] = "Off";
        m_astrValues[IP_ROW_IP_ADDRESS] = "198.19.0.10";
        m_astrValues[IP_ROW_SUBNET_MASK] = "255.254.0.0";
        m_astrValues[IP_ROW_GATEWAY] = "198.18.0.1";
        m_astrValues[IP_ROW_MAC_ADDRESS] = "02:4b:54:00:00:00";
        m_astrValues[IP_ROW_TRANSMISSION_RATE] = "100Mbit/s";
        m_astrValues[IP_ROW_WEB_PORT] = "80";
        m_astrValues[IP_ROW_FTP_COMMAND_PORT] = "21";
        m_astrValues[IP_ROW_FTP_DATA_PORT] = "20";
        // Filling the buffer with 0xEE makes any byte the check fails to write stand out in the
        // byte-for-byte comparisons.
        std::memset(m_abySave, 0xEE, sizeof m_abySave);
    }

    std::vector<UINT> Check()
    {
        std::vector<UINT> messages;
        // CheckIpForm appends message ids to messages and returns nonzero on failure. The
        // expectation requires a failure to come with at least one message, and a success with
        // none.
        const BOOL bFailed = CheckIpForm(m_astrValues, m_abySave, messages);
        EXPECT_EQ(!messages.empty(), bFailed != FALSE);
        return messages;
    }

    CString m_astrValues[IP_FORM_ROWS];
    BYTE m_abySave[IP_SAVE_BLOCK_SIZE];
};

TEST_F(IpFormCheck, AGoodFormEncodesEveryField)
{
    EXPECT_TRUE(Check().empty());
    // The save block holds, in order: MAC (6 bytes), IP address, subnet mask and gateway (4 bytes
    // each), DHCP (2), rate (2), and three ports (2 each, high byte first). Then come the name (8)
    // and the description (20). The 19-character description ends with one zero, filling its
    // field.
    const Bytes expected = {
        0x02, 0x4B, 0x54, 0x00, 0x00, 0x00,   // MAC
        198, 19, 0, 10, 255, 254, 0, 0, 198, 18, 0, 1,
        0, 0,                                 // DHCP off
        0, 2,                                 // 100Mbit/s
        0, 80, 0, 21, 0, 20,                  // web, FTP command, FTP data
        'K', 'T', '4', '7', '-', '0', '0', '0',
        'B', 'o', 'i', 'l', 'e', 'r', ' ', 'r', 'o', 'o', 'm', ',', ' ', 'h', 'a', 'l', 'l', ' ', 'B', 0,
    };
    EXPECT_EQ(expected, Bytes(m_abySave, m_abySave + IP_SAVE_BLOCK_SIZE));
}

TEST_F(IpFormCheck, EachFailedCheckShowsItsMessageAndStopsTheLaterOnesButTheLists)
{
    struct Case
    {
        int nRow;
        const char* pszText;
        std::vector<UINT> messages;
    };
    const Case cases[] = {
        {IP_ROW_NAME, "KT47-0001", {IDS_NAME_TOO_LONG}},
        {IP_ROW_DESCRIPTION, "Boiler room, hall B 2", {IDS_DESCRIPTION_TOO_LONG}},
        {IP_ROW_DHCP, "Yes", {IDS_ONLY_LIST_VALUES}},
        {IP_ROW_IP_ADDRESS, "198.19.0.256", {IDS_ILLEGAL_DATA_VALUE}},
        {IP_ROW_SUBNET_MASK, "255.254.0.0.0", {IDS_ILLEGAL_DATA_VALUE}},
        {IP_ROW_GATEWAY, "198.18.0.1.", {IDS_ILLEGAL_DATA_VALUE}},
        {IP_ROW_MAC_ADDRESS, "02-4b-54-00-00-00", {IDS_WRONG_MAC_FORMAT}},
        {IP_ROW_TRANSMISSION_RATE, "1Gbit/s", {IDS_ONLY_LIST_VALUES}},
        {IP_ROW_WEB_PORT, "79", {IDS_NUMBER_TOO_LARGE}},
        {IP_ROW_FTP_COMMAND_PORT, "19", {IDS_NUMBER_TOO_LARGE}},
        {IP_ROW_FTP_DATA_PORT, "65536", {IDS_NUMBER_TOO_LARGE}},
    };
    for (const Case& c : cases) {
        const CString strGood = m_astrValues[c.nRow];
        m_astrValues[c.nRow] = c.pszText;
        // Only the one broken row differs from the good form, so exactly one message is expected.
        EXPECT_EQ(c.messages, Check()) << c.pszText;
        m_astrValues[c.nRow] = strGood;
    }

    // A failed name skips the address checks, but the two lists still speak.
    m_astrValues[IP_ROW_NAME] = "123456789";
    m_astrValues[IP_ROW_IP_ADDRESS] = "x";
    m_astrValues[IP_ROW_DHCP] = "";
    m_astrValues[IP_ROW_TRANSMISSION_RATE] = "fast";
    // Messages come in check order: the name's first, then one for each list. The bad IP address
    // "x" adds nothing.
    EXPECT_EQ((std::vector<UINT>{IDS_NAME_TOO_LONG, IDS_ONLY_LIST_VALUES, IDS_ONLY_LIST_VALUES}), Check());
}

TEST_F(IpFormCheck, ThreeBadPortsGiveOneMessage)
{
    m_astrValues[IP_ROW_WEB_PORT] = "1";
    m_astrValues[IP_ROW_FTP_COMMAND_PORT] = "2";
    m_astrValues[IP_ROW_FTP_DATA_PORT] = "3";
    // Each port is below its minimum, yet the three ports together yield one IDS_NUMBER_TOO_LARGE.
    EXPECT_EQ(std::vector<UINT>{IDS_NUMBER_TOO_LARGE}, Check());
}

TEST_F(IpFormCheck, ANameOfEightCharactersFillsItsFieldWithoutAZero)
{
    m_astrValues[IP_ROW_NAME] = "ABCDEFGH";
    m_astrValues[IP_ROW_DESCRIPTION] = "";
    EXPECT_TRUE(Check().empty());
    // SAVE_NAME and SAVE_DESCRIPTION are offsets into the save block. An eight-character name
    // takes its whole field with no zero after it. The empty description becomes 20 zero bytes,
    // overwriting the 0xEE fill.
    EXPECT_EQ(0, std::memcmp(m_abySave + SAVE_NAME, "ABCDEFGH", 8));
    EXPECT_EQ(Bytes(20, 0), Bytes(m_abySave + SAVE_DESCRIPTION, m_abySave + SAVE_DESCRIPTION + 20));
}

} // namespace
