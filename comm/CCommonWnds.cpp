/*
 * Converts between device bytes and the texts and numbers the user sees, and steps the CRC-16. Two
 * pairs of parallel tables are built before start-up: code-point texts with the device byte at the
 * same index, and every two-character hex text with its value. Lookups are linear searches over
 * these tables, and each instance only points into them.
 */
#include "comm/CCommonWnds.h"
#include "platform/mfc/AfxMessageBox.h"
#include "res/resource.h"
#include <array>
#include <cmath>
#include <limits>

namespace {

// Ninety-four printable ASCII code points plus 32 extras; the static_assert keeps the sum in step.
const int kCodePointCount = 126;
const int kHexPairCount = 484;
const int kPrintableCount = 0x7E - 0x21 + 1;   // "U+0021" to "U+007E"

// Code points beyond printable ASCII that a unit text may use, with the
// device character each one becomes.
struct ExtraCodePoint { const char* pszText; BYTE byChar; };
constexpr ExtraCodePoint kExtraCodePoints[] = {
    {"U+00A0", 0x20}, {"U+00A1", 0x21}, {"U+00A2", 0x63}, {"U+00A3", 0x4C},
    {"U+00A4", 0xA4}, {"U+00B0", 0xB0}, {"U+00B5", 0xB5}, {"U+00D7", 0xD7},
    {"U+00D8", 0x4F}, {"U+00F7", 0xF7}, {"U+0394", 0x3F}, {"U+03B1", 0x3F},
    {"U+03B2", 0xDF}, {"U+03B3", 0x3F}, {"U+03B4", 0x3F}, {"U+03B5", 0x3F},
    {"U+03B6", 0x3F}, {"U+03B7", 0x3F}, {"U+03B8", 0x3F}, {"U+03BA", 0x3F},
    {"U+03BB", 0x3F}, {"U+03BD", 0x3F}, {"U+03BE", 0x3F}, {"U+03C0", 0x3F},
    {"U+03C1", 0x3F}, {"U+03A3", 0x3F}, {"U+03C3", 0x3F}, {"U+03A6", 0x3F},
    {"U+03C6", 0x3F}, {"U+03A8", 0x3F}, {"U+03A9", 0x3F}, {"U+03C9", 0x3F},
};
static_assert(kPrintableCount + std::size(kExtraCodePoints) == kCodePointCount);

// Entry 22 * i + j of the hex pair table is character i followed by character j.
constexpr char kHexChars[] = "0123456789ABCDEFabcdef";
constexpr int kHexCharCount = 22;

// Indexes 0 to 15 are their own values, and 16 to 21, the lower-case letters, map back to 10 to
// 15, so "a" and "A" both give 10.
constexpr int HexCharValue(int nIndex)
{
    return nIndex < 16 ? nIndex : nIndex - 6;
}

constexpr std::array<BYTE, kCodePointCount> BuildDeviceChars()
{
    std::array<BYTE, kCodePointCount> chars{};
    for (int i = 0; i < kPrintableCount; ++i)
        chars[i] = static_cast<BYTE>(0x21 + i);
    for (size_t i = 0; i < std::size(kExtraCodePoints); ++i)
        chars[kPrintableCount + i] = kExtraCodePoints[i].byChar;
    return chars;
}

// Example: index 220 is character 10 then character 0, "A0", so its value is 16 * 10 + 0 = 160.
constexpr std::array<BYTE, kHexPairCount> BuildHexValues()
{
    std::array<BYTE, kHexPairCount> values{};
    for (int i = 0; i < kHexPairCount; ++i)
        values[i] = static_cast<BYTE>(16 * HexCharValue(i / kHexCharCount) + HexCharValue(i % kHexCharCount));
    return values;
}


} // namespace

// File-level tables: the bytes are initialised data, the texts are built by
// static construction before start-up and only read afterwards.
static const std::array<BYTE, kCodePointCount> g_abyDeviceChars = BuildDeviceChars();
static const std::array<BYTE, kHexPairCount> g_abyHexValues = BuildHexValues();
static CString g_astrCodePoints[kCodePointCount];
static CString g_astrHexPairs[kHexPairCount];

namespace {
// Its constructor fills the CString tables, so it must stay defined after them: objects in one
// file are initialised in order of definition.
struct TextTables
{
    TextTables()
    {
        for (int i = 0; i < kPrintableCount; ++i)
            g_astrCodePoints[i].Format("U+%04X", 0x21 + i);
        for (size_t i = 0; i < std::size(kExtraCodePoints); ++i)
            g_astrCodePoints[kPrintableCount + i] = kExtraCodePoints[i].pszText;
        for (int i = 0; i < kHexPairCount; ++i) {
            const char pair[] = {kHexChars[i / kHexCharCount], kHexChars[i % kHexCharCount], '\0'};
            g_astrHexPairs[i] = pair;
        }
    }
} g_textTables;
} // namespace

CCommonWnds::CCommonWnds()
    : m_pCodePointTexts(g_astrCodePoints), m_pDeviceChars(g_abyDeviceChars.data()), m_bNotFound(0)
{
}

// 0x00 and 0x7F become 0, while other control bytes, bytes above 0x7E, the quote and the backslash
// become a space.
BYTE CCommonWnds::FilterTextChar(BYTE byChar)
{
    if (byChar == 0x00 || byChar == 0x7F)
        return 0x00;
    if (byChar < 0x20 || byChar > 0x7E || byChar == '\'' || byChar == '\\')
        return ' ';
    return byChar;
}

// Matches exactly against every pair text, including mixed case. m_bNotFound tells a missing pair
// from a real "00", since both return 0.
BYTE CCommonWnds::HexPairToByte(CString strPair)
{
    for (int i = 0; i < kHexPairCount; ++i) {
        if (g_astrHexPairs[i] == strPair) {
            m_bNotFound = 0;
            return g_abyHexValues[i];
        }
    }
    m_bNotFound = 1;
    return 0;
}

int CCommonWnds::DigitValue(int nCharCode)
{
    return nCharCode >= '0' && nCharCode <= '9' ? nCharCode - '0' : 10;
}

// Example: "123" gives 123, while six or more characters, or five summing past 65535 such as
// "70000", give 1. Each non-digit, including a byte above 0x7F after the signed cast, counts as
// 10.
int CCommonWnds::TextToNumber(CString strText)
{
    const int nLength = strText.GetLength();
    if (nLength >= 6)
        return 1;
    int nSum = 0;
    for (int i = 0; i < nLength; ++i)
        nSum = 10 * nSum + DigitValue(static_cast<signed char>(strText[i]));
    return nLength == 5 && nSum > 65535 ? 1 : nSum;
}

float CCommonWnds::BytesToFloat(BYTE b0, BYTE b1, BYTE b2, BYTE b3)
{
    // Big-endian single-precision layout. Example: C2 C8 00 00 gives sign 1, exponent 133 and
    // fraction 0.5625, so -1.5625 * 2^6 = -100.
    const int nSign = b0 >> 7;
    const int nExponent = ((b0 & 0x7F) << 1) | (b1 >> 7);
    const unsigned long nFraction = (static_cast<unsigned long>(b1 & 0x7F) << 16) | (b2 << 8) | b3;
    // No special patterns: the formula alone decides, and E = 255 lies beyond the single range.
    const double dValue = (nSign ? -1.0 : 1.0) * (1.0 + nFraction / 8388608.0) * std::ldexp(1.0, nExponent - 127);
    // Values beyond the float range come back as infinity of their sign rather than being
    // narrowed.
    if (std::fabs(dValue) > std::numeric_limits<float>::max())
        return nSign ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(dValue);
}

// Example: "U+0041" sits at index 0x41 - 0x21 = 32, whose device byte is 0x41.
BYTE CCommonWnds::CodePointToChar(CString strCodePoint) const
{
    for (int i = 0; i < kCodePointCount; ++i) {
        if (m_pCodePointTexts[i] == strCodePoint)
            return m_pDeviceChars[i];
    }
    // A code point the device cannot show is shown as a question mark, as the
    // table does for every Greek letter it lacks.
    return '?';
}

// One byte of the reflected CRC-16 with polynomial 0xA001; the caller chains it over a message.
unsigned CCommonWnds::Crc16Step(unsigned nCrc, BYTE byData)
{
    nCrc ^= byData;
    for (int nBit = 0; nBit < 8; ++nBit)
        nCrc = (nCrc & 1) ? (nCrc >> 1) ^ 0xA001 : nCrc >> 1;
    return nCrc;
}

// Position 0 gives the high byte and any other position the low one, so 0x1234 gives 0x12 or 0x34.
BYTE CCommonWnds::WordByte(unsigned nValue, int nPosition)
{
    return nPosition == 0 ? static_cast<BYTE>((nValue >> 8) & 0xFF) : static_cast<BYTE>(nValue & 0xFF);
}

int CCommonWnds::MakeWord(BYTE byHigh, BYTE byLow)
{
    return byHigh * 256 + byLow;
}

void CCommonWnds::ShowConnectionError(int nResult)
{
    // Only results 0 to 2 show the message; anything else returns silently.
    if (nResult < 0 || nResult > 2)
        return;
    AfxMessageBox(IDS_CONNECTION_ERROR, MB_OK);
}

int IncrementCounter(int nValue)
{
    return nValue + 1;
}
