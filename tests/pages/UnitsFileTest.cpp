/*
 * Tests ReadUnitsFile, which reads an XML file of unit entries into a caller's table of CString.
 * Each child element of the root is one entry, and its val1 and val2 code points each add one
 * character. It returns the count of entries it read, up to the capacity it is given, and returns
 * -1 on a file it can't read. The fixture fills every slot with "old" so that untouched slots
 * show. XmlFiles supplies the file paths.
 */
#include "support/XmlFiles.h"
#include "pages/data/UnitsFile.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Kept small so that the overflow case needs only eleven entries.
constexpr int kCapacity = 8;

class UnitsFile : public testing::Test
{
protected:
    UnitsFile()
    {
        // An "old" slot after a read is one the reader did not write: either past the count, or
        // anywhere after a failed read.
        for (CString& strText : m_astrUnits)
            strText = "old";
    }

    int Read(const std::string& strPath) { return ReadUnitsFile(strPath.c_str(), m_common, m_astrUnits, kCapacity); }

    std::vector<std::string> Units(int nCount) const
    {
        // Copies the first nCount slots into std::string so that whole tables compare in one
        // expectation.
        return std::vector<std::string>(m_astrUnits, m_astrUnits + nCount);
    }

    XmlFiles m_files;
    CCommonWnds m_common;
    CString m_astrUnits[kCapacity];
};

TEST_F(UnitsFile, EachEntryGivesTheCharactersOfItsCodePoints)
{
    // Six children of the root are counted, whatever their names, including the empty <unit/>,
    // which gives an empty entry. The "u+0041" value in lower case also ends up as '?'. An empty
    // val1 adds nothing, so the last entry holds only its val2 character.
    const int nRead = Read(m_files.Write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<units>\n"
        "  <unit><val1>U+006B</val1><val2>U+0057</val2></unit>\n"
        "  <unit><val2>U+00B0</val2></unit>\n"
        "  <unit/>\n"
        "  <other><val1>U+0056</val1></other>\n"
        "  <unit><val1>U+20AC</val1><val2>u+0041</val2></unit>\n"
        "  <unit><val1></val1><val2>U+03B2</val2></unit>\n"
        "</units>\n"));
    EXPECT_EQ(6, nRead);
    // Entry names are not looked at; a code point the device lacks shows as '?'.
    EXPECT_EQ((std::vector<std::string>{"kW", "\xB0", "", "V", "??", "\xDF", "old"}), Units(7));
}

TEST_F(UnitsFile, MoreEntriesThanTheTableHoldsStopAtItsEnd)
{
    std::string strFile = "<units>";
    for (int i = 0; i < kCapacity + 3; ++i)
        strFile += "<u><val1>U+004" + std::to_string(i % 10) + "</val1></u>";
    // Eleven entries are offered but the count is capped at the capacity.
    EXPECT_EQ(kCapacity, Read(m_files.Write(strFile + "</units>")));
    EXPECT_EQ("@", Units(kCapacity)[0]);
    EXPECT_EQ("G", Units(kCapacity)[7]);
}

// The page keeps the first 65535 entries of a file of any length; every entry
// here has two children, so the whole file holds more elements than the
// reader takes.
TEST(UnitsFileOfManyEntries, KeepsTheFirstEntriesOfTheTable)
{
    constexpr int kTableSize = 65535;
    std::string strFile = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<units>\n";
    // 90000 entries with two children each. Entry 65534 has 65534 % 10 = 4, so it is U+0044 then
    // U+0057, "DW".
    for (int i = 0; i < 90000; ++i)
        strFile += "<u><val1>U+004" + std::to_string(i % 10) + "</val1><val2>U+0057</val2></u>\n";
    XmlFiles files;
    std::vector<CString> units(kTableSize);
    CCommonWnds common;
    EXPECT_EQ(kTableSize, ReadUnitsFile(files.Write(strFile + "</units>\n").c_str(), common, units.data(), kTableSize));
    EXPECT_STREQ("@W", units.front());
    EXPECT_STREQ("DW", units.back());   // entry 65534
}

TEST_F(UnitsFile, AFileInASingleByteEncodingIsRead)
{
    // The root's name and its attribute byte don't stop the read in any of the three encodings.
    for (const char* pszEncoding : {"ISO-8859-1", "ISO-8859-2", "windows-1250"}) {
        SCOPED_TRACE(pszEncoding);
        EXPECT_EQ(2, Read(m_files.Write(std::string("<?xml version=\"1.0\" encoding=\"") + pszEncoding
                                        + "\"?>\n<jednostki opis=\"\xB0\">\n"
                                          "  <u><val1>U+006B</val1><val2>U+0057</val2></u>\n"
                                          "  <u><val1>U+00B0</val1><val2>U+0043</val2></u>\n"
                                          "</jednostki>\n")));
        EXPECT_EQ((std::vector<std::string>{"kW", "\xB0" "C"}), Units(2));
    }
}

// One unreadable file. An empty strBytes stands for a path with no file behind it.
struct UnreadUnits
{
    const char* pszWhat;
    std::string strBytes;
};

// Makes googletest print the case's name instead of its bytes.
void PrintTo(const UnreadUnits& file, std::ostream* pStream)
{
    *pStream << file.pszWhat;
}

// Derives from the fixture so every case starts with a table of "old".
class UnitsFileNotRead : public UnitsFile, public testing::WithParamInterface<UnreadUnits>
{
};

TEST_P(UnitsFileNotRead, LeavesTheTableAsItWas)
{
    const std::string strPath = GetParam().strBytes.empty() ? m_files.Missing() : m_files.Write(GetParam().strBytes);
    // A failed read returns -1 and the table is still all "old".
    EXPECT_EQ(-1, Read(strPath));
    EXPECT_EQ(std::vector<std::string>(kCapacity, "old"), Units(kCapacity));
}

std::string DeepUnits()
{
    // One good entry, then 200 levels of nested <u>; the whole file is expected to be refused
    // rather than read as one entry.
    std::string str = "<units><u><val1>U+006B</val1></u>";
    for (int i = 0; i < 200; ++i)
        str += "<u>";
    for (int i = 0; i < 200; ++i)
        str += "</u>";
    return str + "</units>";
}

// The lambda names each generated test after pszWhat.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitsFileNotRead,
    testing::Values(UnreadUnits{"missing", ""},
                    UnreadUnits{"malformed", "<units><u><val1>U+006B</val1></u>"},
                    UnreadUnits{"dtd", "<!DOCTYPE units [<!ENTITY k \"U+006B\">]><units><u><val1>&k;</val1></u></units>"},
                    UnreadUnits{"deep", DeepUnits()}),
    [](const testing::TestParamInfo<UnreadUnits>& info) { return std::string(info.param.pszWhat); });

} // namespace
