#include "pages/data/ChannelValue.h"
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

constexpr int BASE = 5000;

// Marks a register the device refuses with an exception reply; its read
// gives 0xFFFF, as the connection's reads do then.
constexpr DWORD REFUSED = 0x1FFFF;

// A device's value registers; a register it does not have reads as no answer.
class FakeSource : public ValueSource
{
public:
    FakeSource(std::map<int, int> words, std::map<int, DWORD> dwords) : m_words(words), m_dwords(dwords) {}

    RegisterRead ReadWord(int nRegister, int& nWord) override
    {
        auto it = m_words.find(nRegister);
        if (it == m_words.end())
            return RegisterRead::NoAnswer;
        nWord = static_cast<DWORD>(it->second) == REFUSED ? 0xFFFF : it->second;
        return static_cast<DWORD>(it->second) == REFUSED ? RegisterRead::Exception : RegisterRead::Answered;
    }

    RegisterRead ReadDword(int nRegister, DWORD& dwValue) override
    {
        auto it = m_dwords.find(nRegister);
        if (it == m_dwords.end())
            return RegisterRead::NoAnswer;
        dwValue = it->second == REFUSED ? 0 : it->second;
        return it->second == REFUSED ? RegisterRead::Exception : RegisterRead::Answered;
    }

private:
    std::map<int, int> m_words;
    std::map<int, DWORD> m_dwords;
};

struct ValueCase
{
    const char* pszWhat;
    int nType;
    int nWidth;
    int k;
    std::map<int, int> words;
    std::map<int, DWORD> dwords;
    ValueRead expected;
    std::string strText;
};

void PrintTo(const ValueCase& c, std::ostream* pStream)
{
    *pStream << c.pszWhat;
}

class ChannelValueTable : public testing::TestWithParam<ValueCase>
{
};

TEST_P(ChannelValueTable, ReadsTheRegistersOfItsTypeAndWidth)
{
    const ValueCase& c = GetParam();
    FakeSource source(c.words, c.dwords);
    CString strText;
    EXPECT_EQ(c.expected, ReadChannelValue(source, ChannelLayout{c.nType, BASE, c.nWidth}, c.k, strText));
    if (c.expected == ValueRead::Shown) {
        EXPECT_EQ(c.strText, std::string(strText.GetString(), strText.GetLength()));
    }
}

const int B = BASE;
const int R = static_cast<int>(REFUSED);

INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelValueTable,
    testing::Values(
        // Types 0 and 1: the low byte of base + 1, whichever value.
        ValueCase{"letter", 0, 2, 0, {{B + 1, 0x0041}}, {}, ValueRead::Shown, "A"},
        ValueCase{"letter_for_a_later_value", 1, 4, 2, {{B + 1, 0x3141}}, {}, ValueRead::Shown, "A"},
        ValueCase{"apostrophe_filtered", 0, 2, 0, {{B + 1, 0x0027}}, {}, ValueRead::Shown, " "},
        ValueCase{"letter_refused", 0, 2, 0, {{B + 1, R}}, {}, ValueRead::Exception, ""},
        ValueCase{"letter_of_a_word_of_ones", 0, 2, 0, {{B + 1, 0xFFFF}}, {}, ValueRead::Shown, " "},
        // Types 2 and 3: base + 1 tells whether the channel answers, base + k is the value.
        ValueCase{"word", 2, 2, 3, {{B + 1, 7}, {B + 3, 65534}}, {}, ValueRead::Shown, "65534"},
        ValueCase{"word_first_value", 3, 4, 0, {{B + 1, 0}, {B, 12}}, {}, ValueRead::Shown, "12"},
        ValueCase{"word_refused", 2, 2, 0, {{B + 1, R}, {B, 12}}, {}, ValueRead::Exception, ""},
        ValueCase{"word_of_65535", 2, 2, 0, {{B + 1, 0xFFFF}, {B, 0xFFFF}}, {}, ValueRead::Shown, "65535"},
        // Only base + 1 tells whether the channel answers: a refused value shows what the read gave.
        ValueCase{"word_value_refused", 2, 2, 2, {{B + 1, 7}, {B + 2, R}}, {}, ValueRead::Shown, "65535"},
        // Types 4 and 5, width 2: high word at base + 2k, low word after it.
        ValueCase{"number", 4, 2, 1, {{B + 2, 0x0001}, {B + 3, 0x0002}}, {}, ValueRead::Shown, "65538"},
        ValueCase{"negative_number", 5, 2, 0, {{B, 0x8000}, {B + 1, 0x0002}}, {}, ValueRead::Shown, "-2147483646"},
        ValueCase{"number_refused", 4, 2, 0, {{B, R}, {B + 1, 0}}, {}, ValueRead::Exception, ""},
        ValueCase{"minus_one", 5, 2, 0, {{B, 0xFFFF}, {B + 1, 0xFFFF}}, {}, ValueRead::Shown, "-1"},
        ValueCase{"minus_65536", 4, 2, 1, {{B + 2, 0xFFFF}, {B + 3, 0}}, {}, ValueRead::Shown, "-65536"},
        // Other widths: one double word at base + k.
        ValueCase{"double_word", 4, 4, 2, {}, {{B + 2, 0xFFFFFFFE}}, ValueRead::Shown, "-2"},
        ValueCase{"double_word_refused", 5, 0, 0, {}, {{B, REFUSED}}, ValueRead::Exception, ""},
        ValueCase{"double_word_of_65535", 5, 0, 0, {}, {{B, 0x0000FFFF}}, ValueRead::Shown, "65535"},
        // Types 6 and 7: a float from the four bytes, 7 with them mirrored.
        ValueCase{"float", 6, 2, 0, {{B, 0x4148}, {B + 1, 0x0000}}, {}, ValueRead::Shown, "12.50"},
        ValueCase{"mirrored_float", 7, 2, 0, {{B, 0x0000}, {B + 1, 0x4841}}, {}, ValueRead::Shown, "12.50"},
        ValueCase{"float_double_word", 6, 4, 1, {}, {{B + 1, 0xC0000000}}, ValueRead::Shown, "-2.00"},
        ValueCase{"mirrored_float_double_word", 7, 4, 0, {}, {{B, 0x00004841}}, ValueRead::Shown, "12.50"},
        ValueCase{"float_of_zero_bytes", 6, 2, 0, {{B, 0}, {B + 1, 0}}, {}, ValueRead::Shown, "0.00"},
        // Any other type is read but shows nothing.
        ValueCase{"unknown_type", 8, 2, 0, {{B, 1}, {B + 1, 2}}, {}, ValueRead::Blank, ""},
        ValueCase{"unknown_type_refused", 65535, 4, 0, {}, {{B, REFUSED}}, ValueRead::Exception, ""},
        // A read without an answer gives no value at all.
        ValueCase{"no_answer_for_the_low_word", 4, 2, 0, {{B, 1}}, {}, ValueRead::NoAnswer, ""},
        ValueCase{"no_answer_for_the_word", 2, 2, 5, {{B + 1, 1}}, {}, ValueRead::NoAnswer, ""},
        ValueCase{"no_answer_for_the_double_word", 6, 4, 0, {}, {}, ValueRead::NoAnswer, ""}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.pszWhat); });

} // namespace
