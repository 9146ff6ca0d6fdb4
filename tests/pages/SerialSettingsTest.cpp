/*
 * Tests the serial settings page's logic: how speed and mode codes become list texts, how a block
 * of registers read from the device becomes form rows, and how a filled form is checked and
 * encoded into a save block. DecodeSerialBlock turns kReadBlock into one value per row in showing
 * order. CheckSerialForm reads each row through a callback, refuses bad rows with message IDs, and
 * writes the accepted values as high-byte-first pairs into the save block. It copies both ports'
 * other rates from the read block rather than from the form. kReadBlock and ValidForm are the
 * shared starting points, and each case changes only a few rows.
 */
#include "pages/serial/SerialSettings.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <vector>

namespace {

TEST(SerialSpeedText, CodesOfBothPortsAndTheOtherRate)
{
    // Each case is code, other rate, port and expected text. Codes 0 to 7 give fixed rates, and
    // code 7 with a rate of 9600 still shows 115200. Code 8 shows the rate it is given, with the
    // slave's double blank. Code 9 and above give an empty text.
    const struct { int nCode; int nRate; SerialPortSide port; const char* pszText; } cases[] = {
        {0, 0, MASTER_PORT, "1200 bit/s"},
        {3, 0, SLAVE_PORT, "9600 bit/s"},
        {7, 9600, MASTER_PORT, "115200 bit/s"},
        // The slave port's other rate carries two blanks before its unit.
        {8, 9600, SLAVE_PORT, "9600  bit/s"},
        {8, 9600, MASTER_PORT, "9600 bit/s"},
        {8, 65535, MASTER_PORT, "65535 bit/s"},
        {9, 9600, SLAVE_PORT, ""},
        {9, 9600, MASTER_PORT, ""},
        {65535, 0, SLAVE_PORT, ""},
    };
    // Streaming the code and port makes a failing case name itself.
    for (const auto& c : cases)
        EXPECT_STREQ(c.pszText, SpeedText(c.nCode, c.nRate, c.port)) << c.nCode << " " << c.port;
}

TEST(SerialModeText, FourCodesThenNothing)
{
    // Codes 0 to 3 map to four mode texts, and both 4 and 0xFFFF fall past the end and give an
    // empty text.
    const char* const texts[] = {"RTU 8N2", "RTU 8E1", "RTU 8O1", "RTU 8N1", "", ""};
    const int codes[] = {0, 1, 2, 3, 4, 0xFFFF};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(texts[i], ModeText(codes[i])) << codes[i];
}

TEST(SerialOptions, TheFullListsInCodeOrder)
{
    // The option lists are checked against the per-code texts, so a list index is the code it
    // stands for.
    CStringArray speeds, modes;
    GetSpeedOptions(speeds);
    GetModeOptions(modes);
    // Eight speeds means codes 0 to 7 only: code 8, the other rate, is never a list entry. The
    // asserts keep the loops below inside the arrays.
    ASSERT_EQ(8, speeds.GetSize());
    ASSERT_EQ(4, modes.GetSize());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(SpeedText(i, 0, SLAVE_PORT), speeds[i]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ModeText(i), modes[i]);
}

// The device's own defaults, with other rates that a save must carry back.
const BYTE kReadBlock[SERIAL_BLOCK_SIZE] = {
    0x00, 0x01, 0x00, 0x08, 0x25, 0x80, 0x00, 0x03,   // slave: address 1, other rate 9600, RTU 8N1
    0x00, 0x09, 0x4B, 0x00, 0x00, 0x04,               // master: code 9, other rate 19200, mode 4
    0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x04, 0x00, 0x00,   // TCP slave: 255, port 65535, 4, time-out 0
};

TEST(DecodeSerialBlock, EveryValueInItsRowInShowingOrder)
{
    // Traced through kReadBlock: the slave's code 8 with other rate 0x2580 = 9600 shows as "9600
    // bit/s". The master's code 9 and mode 4 both decode to empty texts. The TCP port 0xFFFF shows
    // as 65535.
    const std::vector<SerialFormValue> values = DecodeSerialBlock(kReadBlock);
    const struct { int nRow; const char* pszText; SerialFormValue::Kind kind; } expected[] = {
        {ROW_MASTER_SPEED, "", SerialFormValue::SPEED_LIST},
        {ROW_MASTER_MODE, "", SerialFormValue::MODE_LIST},
        {ROW_SLAVE_ADDRESS, "1", SerialFormValue::NUMBER},
        {ROW_SLAVE_SPEED, "9600  bit/s", SerialFormValue::SPEED_LIST},
        {ROW_SLAVE_MODE, "RTU 8N1", SerialFormValue::MODE_LIST},
        {ROW_TCP_SLAVE_ADDRESS, "255", SerialFormValue::NUMBER},
        {ROW_TCP_PORT, "65535", SerialFormValue::NUMBER},
        {ROW_CONNECTIONS, "4", SerialFormValue::NUMBER},
        {ROW_TIMEOUT, "0", SerialFormValue::NUMBER},
    };
    // Asserted so that expected[i] below is never read past its nine entries.
    ASSERT_EQ(9u, values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(expected[i].nRow, values[i].nRow) << i;
        EXPECT_STREQ(expected[i].pszText, values[i].strText) << i;
        EXPECT_EQ(expected[i].kind, values[i].kind) << i;
    }
}

// A form that passes every check; a case changes one row.
std::map<int, CString> ValidForm()
{
    // Every row is inside its range; for example, slave address 247 later encodes as 0x00, 0xF7.
    return {
        {ROW_MASTER_SPEED, "19200 bit/s"}, {ROW_MASTER_MODE, "RTU 8E1"},
        {ROW_SLAVE_ADDRESS, "247"}, {ROW_SLAVE_SPEED, "115200 bit/s"}, {ROW_SLAVE_MODE, "RTU 8O1"},
        {ROW_TCP_SLAVE_ADDRESS, "2"}, {ROW_TCP_PORT, "1502"}, {ROW_CONNECTIONS, "3"}, {ROW_TIMEOUT, "600"},
    };
}

// Rows missing from the map read as an empty CString, which is how the empty form at the end
// stands for a failed load. Every check here runs against kReadBlock.
std::vector<UINT> Check(const std::map<int, CString>& form, BYTE* pbySaveBlock)
{
    return CheckSerialForm([&](int nRow) { auto it = form.find(nRow); return it == form.end() ? CString() : it->second; },
                           kReadBlock, pbySaveBlock);
}

TEST(CheckSerialForm, ValidFormEncodesEveryRegisterAndKeepsTheOtherRatesAsRead)
{
    // Zeroed, so any byte the check leaves unwritten would show as 0.
    BYTE abySave[SERIAL_BLOCK_SIZE] = {};
    EXPECT_TRUE(Check(ValidForm(), abySave).empty());
    // Slave row: 247 = 0x00F7, "115200 bit/s" is code 7, 0x2580 is carried over, and "RTU 8O1" is
    // code 2. Master row: "19200 bit/s" is code 4, 0x4B00 is carried over, and "RTU 8E1" is code
    // 1. TCP row: 2, then 1502 = 0x05DE, then 3, then 600 = 0x0258.
    const BYTE expected[SERIAL_BLOCK_SIZE] = {
        0x00, 0xF7, 0x00, 0x07, 0x25, 0x80, 0x00, 0x02,
        0x00, 0x04, 0x4B, 0x00, 0x00, 0x01,
        0x00, 0x02, 0x05, 0xDE, 0x00, 0x03, 0x02, 0x58,
    };
    for (int i = 0; i < SERIAL_BLOCK_SIZE; ++i)
        EXPECT_EQ(expected[i], abySave[i]) << "byte " << i;
}

// Code 8 with an other rate of 9600 shows as the master's "9600 bit/s", the
// very text of code 3: a save without edits must write back what was read.
TEST(CheckSerialForm, ASpeedLeftAsTheLoadShowedCodeEightGoesBackAsCodeEight)
{
    BYTE abyRead[SERIAL_BLOCK_SIZE];
    std::memcpy(abyRead, kReadBlock, sizeof abyRead);
    // The high byte of the master speed is already 0 in kReadBlock, so setting the low byte gives
    // code 8. Together with the rate bytes below, the master then shows "9600 bit/s", the same
    // text as code 3.
    abyRead[OFFSET_MASTER_SPEED + 1] = SPEED_OTHER_RATE;
    abyRead[OFFSET_MASTER_OTHER_RATE] = 0x25;
    abyRead[OFFSET_MASTER_OTHER_RATE + 1] = 0x80;
    // For the slave, kReadBlock already holds code 8 with rate 9600. Its load text has two blanks,
    // so the single-blank text can only be the user's pick of code 3.
    const struct { int nRow; const char* pszText; int nOffset; BYTE byCode; } cases[] = {
        {ROW_MASTER_SPEED, "9600 bit/s", OFFSET_MASTER_SPEED, SPEED_OTHER_RATE},
        {ROW_MASTER_SPEED, "19200 bit/s", OFFSET_MASTER_SPEED, 4},
        // The slave's other rate shows with two blanks: the listed text is a choice of code 3.
        {ROW_SLAVE_SPEED, "9600 bit/s", OFFSET_SLAVE_SPEED, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        std::map<int, CString> form = ValidForm();
        form[c.nRow] = c.pszText;
        BYTE abySave[SERIAL_BLOCK_SIZE] = {};
        // This test passes abyRead instead of going through Check, because Check always uses
        // kReadBlock.
        EXPECT_TRUE(CheckSerialForm([&](int nRow) { return form[nRow]; }, abyRead, abySave).empty());
        EXPECT_EQ(0, abySave[c.nOffset]);
        EXPECT_EQ(c.byCode, abySave[c.nOffset + 1]);
        // Only the high byte is compared; it is 0x25 for both ports in abyRead.
        EXPECT_EQ(0x25, abySave[c.nOffset + 2]) << "the other rate as read";
    }
}

TEST(CheckSerialForm, EachRowRefusedWithItsMessage)
{
    // Each case changes one row of ValidForm and expects exactly one message. Addresses must be 1
    // to 255 in at most three digits ("0001" fails, "007" passes). The port must be 1 to 65535 in
    // at most five digits. Connections must be 1 to 4 as one digit. The timeout must be 10 to 600.
    // Blanks and non-digits are refused, and list texts must match an entry exactly, including
    // case and trailing blanks.
    const struct { int nRow; const char* pszText; UINT nMessage; } cases[] = {
        {ROW_SLAVE_ADDRESS, "0", IDS_ADDRESS_OUT_OF_RANGE},
        {ROW_SLAVE_ADDRESS, "000", IDS_ADDRESS_OUT_OF_RANGE},
        {ROW_SLAVE_ADDRESS, "256", IDS_ADDRESS_OUT_OF_RANGE},
        {ROW_SLAVE_ADDRESS, "0001", IDS_ADDRESS_OUT_OF_RANGE},
        {ROW_SLAVE_ADDRESS, "", IDS_ADDRESS_OUT_OF_RANGE},
        // A non-digit is refused, never taken as a digit of value 10.
        {ROW_SLAVE_ADDRESS, "1a", IDS_ADDRESS_OUT_OF_RANGE},
        {ROW_SLAVE_ADDRESS, " 5", IDS_ADDRESS_OUT_OF_RANGE},
        {ROW_TCP_SLAVE_ADDRESS, "00", IDS_ADDRESS_OUT_OF_RANGE},
        {ROW_TCP_PORT, "0", IDS_NUMBER_TOO_LARGE},
        {ROW_TCP_PORT, "65536", IDS_NUMBER_TOO_LARGE},
        {ROW_TCP_PORT, "000502", IDS_NUMBER_TOO_LARGE},
        {ROW_TCP_PORT, "6553:", IDS_NUMBER_TOO_LARGE},
        {ROW_CONNECTIONS, "0", IDS_CONNECTIONS_OUT_OF_RANGE},
        {ROW_CONNECTIONS, "5", IDS_CONNECTIONS_OUT_OF_RANGE},
        {ROW_CONNECTIONS, "01", IDS_CONNECTIONS_OUT_OF_RANGE},
        {ROW_TIMEOUT, "9", IDS_TIMEOUT_OUT_OF_RANGE},
        {ROW_TIMEOUT, "009", IDS_TIMEOUT_OUT_OF_RANGE},
        {ROW_TIMEOUT, "601", IDS_TIMEOUT_OUT_OF_RANGE},
        {ROW_TIMEOUT, "1000", IDS_TIMEOUT_OUT_OF_RANGE},
        {ROW_MASTER_SPEED, "", IDS_ONLY_LIST_VALUES},
        {ROW_MASTER_SPEED, "9600 bit/s ", IDS_ONLY_LIST_VALUES},
        {ROW_MASTER_SPEED, "9600 Bit/s", IDS_ONLY_LIST_VALUES},
        // The other rate as a load shows it is no entry of the list.
        {ROW_SLAVE_SPEED, "9600  bit/s", IDS_ONLY_LIST_VALUES},
        {ROW_MASTER_MODE, "RTU 8N3", IDS_ONLY_LIST_VALUES},
        {ROW_SLAVE_MODE, "rtu 8n1", IDS_ONLY_LIST_VALUES},
    };
    // A fresh ValidForm for each case keeps one refused row from hiding behind another.
    for (const auto& c : cases) {
        std::map<int, CString> form = ValidForm();
        form[c.nRow] = c.pszText;
        BYTE abySave[SERIAL_BLOCK_SIZE] = {};
        EXPECT_EQ(std::vector<UINT>{c.nMessage}, Check(form, abySave)) << c.nRow << " \"" << c.pszText << '"';
    }
}

TEST(CheckSerialForm, AcceptsTheEndsOfEveryRange)
{
    // Each case is the text typed, the offset of its register and the value expected there.
    // Leading zeros are accepted up to the length limit, so "00001" encodes as 1. The first list
    // entries, "1200 bit/s" and "RTU 8N2", both encode as code 0.
    const struct { int nRow; const char* pszText; int nOffset; int nValue; } cases[] = {
        {ROW_SLAVE_ADDRESS, "1", OFFSET_SLAVE_ADDRESS, 1},
        {ROW_SLAVE_ADDRESS, "255", OFFSET_SLAVE_ADDRESS, 255},
        {ROW_SLAVE_ADDRESS, "007", OFFSET_SLAVE_ADDRESS, 7},
        {ROW_TCP_PORT, "65535", OFFSET_TCP_PORT, 65535},
        {ROW_TCP_PORT, "00001", OFFSET_TCP_PORT, 1},
        {ROW_CONNECTIONS, "1", OFFSET_CONNECTIONS, 1},
        {ROW_CONNECTIONS, "4", OFFSET_CONNECTIONS, 4},
        {ROW_TIMEOUT, "10", OFFSET_TIMEOUT, 10},
        {ROW_TIMEOUT, "600", OFFSET_TIMEOUT, 600},
        {ROW_MASTER_SPEED, "1200 bit/s", OFFSET_MASTER_SPEED, 0},
        {ROW_SLAVE_MODE, "RTU 8N2", OFFSET_SLAVE_MODE, 0},
    };
    for (const auto& c : cases) {
        std::map<int, CString> form = ValidForm();
        form[c.nRow] = c.pszText;
        BYTE abySave[SERIAL_BLOCK_SIZE] = {};
        EXPECT_TRUE(Check(form, abySave).empty()) << c.pszText;
        // The register is read back high byte first: "65535" becomes 0xFF, 0xFF, and 255 * 256 +
        // 255 = 65535.
        EXPECT_EQ(c.nValue, abySave[c.nOffset] * 256 + abySave[c.nOffset + 1]) << c.pszText;
    }
}

TEST(CheckSerialForm, AfterAFailureListsStillSpeakAndNumbersAreSkipped)
{
    // List rows are always checked, but after any failure the number rows are skipped. Case two: a
    // bad master mode silences both the address and the timeout. Case three: a bad address still
    // lets the slave speed speak but skips the port. Messages come in row order.
    const struct { std::map<int, CString> changes; std::vector<UINT> messages; } cases[] = {
        {{{ROW_MASTER_SPEED, "x"}, {ROW_SLAVE_MODE, ""}}, {IDS_ONLY_LIST_VALUES, IDS_ONLY_LIST_VALUES}},
        {{{ROW_MASTER_MODE, "x"}, {ROW_SLAVE_ADDRESS, "0"}, {ROW_TIMEOUT, "1"}}, {IDS_ONLY_LIST_VALUES}},
        {{{ROW_SLAVE_ADDRESS, "0"}, {ROW_SLAVE_SPEED, "x"}, {ROW_TCP_PORT, "0"}},
         {IDS_ADDRESS_OUT_OF_RANGE, IDS_ONLY_LIST_VALUES}},
        {{{ROW_CONNECTIONS, "9"}, {ROW_TIMEOUT, "9"}}, {IDS_CONNECTIONS_OUT_OF_RANGE}},
    };
    for (const auto& c : cases) {
        std::map<int, CString> form = ValidForm();
        for (const auto& change : c.changes)
            form[change.first] = change.second;
        BYTE abySave[SERIAL_BLOCK_SIZE] = {};
        EXPECT_EQ(c.messages, Check(form, abySave));
    }
    // An empty form, as after a failed load, fails every list check and no number is looked at.
    BYTE abySave[SERIAL_BLOCK_SIZE] = {};
    // The two speed lists and the two mode lists each refuse an empty text, which gives four list
    // messages and none for any number.
    EXPECT_EQ((std::vector<UINT>(4, IDS_ONLY_LIST_VALUES)),
              Check({}, abySave));
}

} // namespace
