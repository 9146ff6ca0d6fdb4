/*
 * Checks the CCommonWnds helpers one rule at a time: character filtering, hex and decimal parsing,
 * floats from four bytes, the code-point table, the CRC step, word bytes and the connection-error
 * box. Hex parsing reports failure through m_bNotFound on an instance, so those tests read the
 * flag after each call. The box tests install a PromptRecorder, so a shown box is captured rather
 * than waiting for a user.
 */
#include "comm/CCommonWnds.h"
#include "support/PromptRecorder.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

TEST(FilterTextChar, KeepsPrintableAsciiAndBlanksTheRest)
{
    // Quote and backslash are blanked like control and high bytes, but 0x7F and 0x00 become zero,
    // not a blank.
    const struct { BYTE in, out; } cases[] = {
        {'A', 'A'}, {' ', ' '}, {'~', '~'}, {'\'', ' '}, {'\\', ' '},
        {0x7F, 0x00}, {0x00, 0x00}, {0x0A, ' '}, {0x1F, ' '}, {0x80, ' '}, {0xE9, ' '}, {0xFF, ' '},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, CCommonWnds::FilterTextChar(c.in)) << "byte " << int(c.in);
}

TEST(HexPairToByte, AcceptsEveryCaseMixOfEveryByte)
{
    CCommonWnds common;
    // Each byte is tried in four spellings (all lower, all upper and both mixes), so case is
    // ignored character by character.
    for (int value = 0; value < 256; ++value) {
        char lower[3], upper[3];
        std::snprintf(lower, sizeof lower, "%02x", value);
        std::snprintf(upper, sizeof upper, "%02X", value);
        const char mixed1[] = {upper[0], lower[1], 0};
        const char mixed2[] = {lower[0], upper[1], 0};
        const char* const texts[] = {lower, upper, mixed1, mixed2};
        for (const char* text : texts) {
            EXPECT_EQ(value, common.HexPairToByte(text)) << text;
            EXPECT_EQ(0, common.m_bNotFound) << text;
        }
    }
}

TEST(HexPairToByte, RejectsWhatIsNotExactlyTwoHexCharacters)
{
    CCommonWnds common;
    for (const char* text : {"0x", "A", "0A0", " A", "", "G0", "-1"}) {
        // A valid pair first clears the flag, so each failing text must set it on its own.
        common.HexPairToByte("00");
        common.HexPairToByte(text);
        EXPECT_EQ(1, common.m_bNotFound) << '"' << text << '"';
    }
    EXPECT_EQ(0xAF, common.HexPairToByte("aF"));
    EXPECT_EQ(0, common.m_bNotFound) << "a later match clears the flag";
}

TEST(DigitValue, NonDigitsCountTen)
{
    EXPECT_EQ(7, CCommonWnds::DigitValue('7'));
    EXPECT_EQ(0, CCommonWnds::DigitValue('0'));
    // Negative codes and '/' and ':', the neighbours of the digits, also count ten.
    for (int code : {int('a'), int(' '), int('-'), int('/'), int(':'), -23})
        EXPECT_EQ(10, CCommonWnds::DigitValue(code)) << code;
}

TEST(TextToNumber, ReadsUpToFiveCharactersAndFlagsTheRest)
{
    // Each character adds its DigitValue, so a non-digit adds ten: "2a" is 2*10+10 = 30 and "655a"
    // is 6560. Results above 65535, like "6553a" = 65540, and the six-character text all give 1.
    const struct { const char* text; int value; } cases[] = {
        {"", 0}, {"7", 7}, {"007", 7}, {"502", 502}, {"65535", 65535}, {"65536", 1},
        {"99999", 1}, {"123456", 1}, {"2a", 30}, {"a", 10}, {"9999a", 1}, {"6553a", 1}, {"655a", 6560},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, CCommonWnds::TextToNumber(c.text)) << '"' << c.text << '"';
}

TEST(TextToNumber, NonAsciiCharactersCountAsNonDigits)
{
    EXPECT_EQ(10 * 1 + 10, CCommonWnds::TextToNumber("1\xE9"));
}

TEST(BytesToFloat, AppliesTheFormulaToEveryPattern)
{
    // No special cases: a zero exponent still gives 2^-127, and an all-ones exponent gives
    // infinity even with mantissa bits set.
    const struct { BYTE b[4]; float value; } cases[] = {
        {{0x3F, 0x80, 0x00, 0x00}, 1.0f},
        {{0xC0, 0x00, 0x00, 0x00}, -2.0f},
        {{0x41, 0x20, 0x00, 0x00}, 10.0f},
        {{0x42, 0xF6, 0xE9, 0x79}, 123.456f},
        {{0x00, 0x00, 0x00, 0x00}, std::ldexp(1.0f, -127)},
        {{0x80, 0x00, 0x00, 0x00}, -std::ldexp(1.0f, -127)},
        {{0x7F, 0x80, 0x00, 0x00}, INFINITY},
        {{0xFF, 0xC0, 0x00, 0x00}, -INFINITY},
        {{0x7F, 0xC0, 0x00, 0x01}, INFINITY},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, CCommonWnds::BytesToFloat(c.b[0], c.b[1], c.b[2], c.b[3]))
            << std::hex << int(c.b[0]) << ' ' << int(c.b[1]) << ' ' << int(c.b[2]) << ' ' << int(c.b[3]);
}

TEST(CodePointToChar, MapsTheDeviceTable)
{
    CCommonWnds common;
    const struct { const char* text; BYTE ch; } cases[] = {
        {"U+0041", 0x41}, {"U+0021", 0x21}, {"U+007E", 0x7E}, {"U+00A0", 0x20}, {"U+00A2", 0x63},
        {"U+00B0", 0xB0}, {"U+00B5", 0xB5}, {"U+03B2", 0xDF}, {"U+03A9", 0x3F}, {"U+03C9", 0x3F},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.ch, common.CodePointToChar(c.text)) << c.text;
}

TEST(CodePointToChar, TextOutsideTheTableGivesQuestionMark)
{
    CCommonWnds common;
    // Matching is on the exact text: lowercase spellings and code points not in the table, U+0020
    // included, give '?'.
    for (const char* text : {"U+0020", "u+0041", "U+00b0", "", "U+1234"})
        EXPECT_EQ('?', common.CodePointToChar(text)) << text;
}

TEST(Crc16Step, ModbusCheckOfAReadRequest)
{
    // Starting from 0xFFFF, over a read of 45 registers from 0x0FB0, the same PDU the Modbus TCP
    // read test expects.
    const BYTE frame[] = {0x01, 0x03, 0x0F, 0xB0, 0x00, 0x2D};
    unsigned crc = 0xFFFF;
    for (BYTE b : frame)
        crc = CCommonWnds::Crc16Step(crc, b);
    EXPECT_EQ(0x87, crc & 0xFF) << "low byte first";
    EXPECT_EQ(0x24, crc >> 8);
}

TEST(WordBytes, SplitAndJoinBigEndian)
{
    EXPECT_EQ(0x0F, CCommonWnds::WordByte(4016, 0));
    EXPECT_EQ(0xB0, CCommonWnds::WordByte(4016, 1));
    EXPECT_EQ(0x12, CCommonWnds::WordByte(0xAB1234, 0)) << "only the low 16 bits count";
    EXPECT_EQ(4016, CCommonWnds::MakeWord(0x0F, 0xB0));
    EXPECT_EQ(65535, CCommonWnds::MakeWord(0xFF, 0xFF));
    EXPECT_EQ(8, IncrementCounter(7));
}

TEST(ShowConnectionError, FailuresShowOneOwnerlessBox)
{
    // Codes 0, 1 and 2 each show one box: string 300, MB_OK and no owner window.
    for (int code : {0, 1, 2}) {
        PromptRecorder recorder;
        CCommonWnds::ShowConnectionError(code);
        const std::vector<AfxUserPrompt> prompts = recorder.Prompts();
        ASSERT_EQ(1u, prompts.size()) << code;
        const AfxUserPrompt& p = prompts[0];
        EXPECT_EQ(300u, p.nTextId);
        EXPECT_STREQ("Connection error or wrong password", p.strText);
        EXPECT_STREQ("KT47Config", p.strCaption);
        EXPECT_EQ(UINT(MB_OK), p.nType);
        EXPECT_EQ(nullptr, p.hOwner);
    }
}

TEST(ShowConnectionError, AcceptanceAndUnknownCodesShowNothing)
{
    PromptRecorder recorder;
    // One recorder spans all three calls, so a box from any of them fails the test.
    for (int code : {3, -1, 4})
        CCommonWnds::ShowConnectionError(code);
    EXPECT_TRUE(recorder.Prompts().empty());
}

} // namespace
