/*
 * Checks that merging a DBF template with a series of files gives, byte for byte, what the layout
 * helper computes, and in a few cases what was worked out by hand. Merge drives a CDbfMerge over
 * an in-memory VectorSink with the read sizes the page uses: first the template, then each file
 * between BeginFile and EndFile. The bytes left in the sink are the result.
 */
#include "pages/archive/CDbfMerge.h"
#include "support/DbfLayout.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <ostream>
#include <vector>

namespace {

class VectorSink : public CDbfSink
{
public:
    // Writes at the current position, overwriting bytes already held and appending past the end,
    // so a write after StepBack replaces the last byte instead of adding one.
    BOOL Write(const BYTE* pData, UINT nCount) override
    {
        for (UINT i = 0; i < nCount; ++i, ++m_nPosition) {
            if (m_nPosition < m_bytes.size())
                m_bytes[m_nPosition] = pData[i];
            else
                m_bytes.push_back(pData[i]);
        }
        return TRUE;
    }
    BOOL StepBack() override
    {
        // The position moves to the last byte held, not back by one from wherever it was.
        m_nPosition = m_bytes.size() - 1;
        return TRUE;
    }
    Bytes m_bytes;
    size_t m_nPosition = 0;
};

// Bytes of a file: a running pattern, the last byte chosen by the case.
Bytes MakeFile(size_t nLength, BYTE bySeed, BYTE byLast)
{
    Bytes bytes(nLength);
    // The bytes run up by 7 from the seed and wrap at 256, so seed 3 gives 3, 10, 17. The last
    // byte is then overwritten, which lets each case decide whether a file ends in the 0x1A
    // marker.
    for (size_t i = 0; i < nLength; ++i)
        bytes[i] = static_cast<BYTE>(bySeed + i * 7);
    if (nLength > 0)
        bytes.back() = byLast;
    return bytes;
}

// Feeds the merge as the page does: the template in reads of 10 bytes, each
// file in reads of 25 and a last read of 0.
Bytes Merge(const Bytes& templ, const std::vector<Bytes>& files)
{
    VectorSink sink;
    CDbfMerge merge(sink);
    // The merge gets a read of 0 only when the template is a multiple of the read size. 1010 bytes
    // give 101 reads of 10 and then a read of 0, while 1005 bytes give 100 reads of 10 and one of
    // 5, and the loop ends with no read of 0.
    for (size_t i = 0; i <= templ.size(); i += CDbfMerge::kTemplateRead) {
        const UINT n = static_cast<UINT>(std::min<size_t>(CDbfMerge::kTemplateRead, templ.size() - i));
        EXPECT_TRUE(merge.TakeTemplateRead(templ.data() + i, n));
        if (n == 0)
            break;
    }
    for (const Bytes& file : files) {
        merge.BeginFile();
        size_t i = 0;
        // Every file ends with a read of 0, whether after a short read or after full ones. 1076
        // bytes give 43 reads of 25, one of 1, then 0; an empty file gives only the read of 0.
        for (;;) {
            const UINT n = static_cast<UINT>(std::min<size_t>(CDbfMerge::kFileRead, file.size() - i));
            EXPECT_TRUE(merge.TakeFileRead(file.data() + i, n));
            i += n;
            if (n == 0)
                break;
        }
        merge.EndFile();
    }
    return sink.m_bytes;
}

struct MergeCase
{
    const char* pszName;
    size_t nTemplate;
    std::vector<size_t> lengths;
    // Runs parallel to lengths and holds the last byte of each file, so it needs one entry per
    // length.
    std::vector<BYTE> lastBytes;
};

void PrintTo(const MergeCase& c, std::ostream* pStream)
{
    *pStream << c.pszName;
}

} // namespace

class DbfMerge : public testing::TestWithParam<MergeCase>
{
};

TEST_P(DbfMerge, FollowsTheLayoutByteForByte)
{
    const MergeCase& c = GetParam();
    const Bytes templ = MakeFile(c.nTemplate, 3, 0x0D);
    std::vector<Bytes> files;
    for (size_t i = 0; i < c.lengths.size(); ++i)
        files.push_back(MakeFile(c.lengths[i], static_cast<BYTE>(11 * i + 1), c.lastBytes[i]));
    EXPECT_EQ(ExpectedMerge(templ, files), Merge(templ, files));
}

// Each case's test name is its pszName, so the names must stay distinct and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbfMerge,
    testing::Values(
        MergeCase{"Template32Alone", 32, {}, {}},
        MergeCase{"Template1005Whole", 1005, {}, {}},
        MergeCase{"Template1010Cut", 1010, {}, {}},
        MergeCase{"EmptyFile", 32, {0}, {0}},
        MergeCase{"FirstOf1001AddsNothing", 1010, {1001, 1076}, {0x1A, 0x1A}},
        MergeCase{"LaterOf1049AddsNothing", 1010, {1076, 1049, 1076}, {0x1A, 0x1A, 0x41}},
        MergeCase{"MarkerKeptAfterFullLastRead", 1010, {1100, 1076}, {0x1A, 0x1A}},
        MergeCase{"LastMarkerStays", 1005, {1076, 1076}, {0x1A, 0x1A}},
        MergeCase{"NoMarkerNothingDropped", 32, {1076, 1051}, {0x42, 0x43}},
        MergeCase{"MultiplesOf25GetSpaces", 1010, {1000, 1025, 1050, 1075, 2500}, {0x1A, 0x1A, 0x1A, 0x1A, 0x1A}},
        MergeCase{"MarkerThenNothingThenSpaces", 1010, {1076, 1049, 0}, {0x1A, 0x1A, 0}}),
    [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.pszName); });

// Cases worked by hand, independent of the layout helper above.
TEST(DbfMergeByHand, MarkerOfAShortReadIsReplacedByTheNextBody)
{
    const Bytes templ(32, 0x07);
    Bytes first(1026, 0x11);
    first[1025] = 0x1A;
    Bytes second(1051, 0x22);
    second[1050] = 0x1A;
    Bytes expected(templ);
    expected.insert(expected.end(), 25, 0x11);   // bytes 1000 to 1024 of the first file
    expected.insert(expected.end(), 26, 0x22);   // bytes 1025 to 1050 of the second, in place of the marker
    expected.back() = 0x1A;                      // the last file keeps its marker
    EXPECT_EQ(expected, Merge(templ, {first, second}));
}

TEST(DbfMergeByHand, ShortFilesAddSpacesOnlyAfterFullReads)
{
    const Bytes templ(10, 0x07);
    Bytes expected(templ);
    expected.insert(expected.end(), 3, 0x20);    // 0 bytes: a last read of 0 after no short read
    EXPECT_EQ(expected, Merge(templ, {Bytes()}));
    // A 1001-byte file ends in a short read of 1, so it adds nothing, not even spaces.
    EXPECT_EQ(templ, Merge(templ, {Bytes(1001, 0x1A)}));
    expected.insert(expected.end(), 3, 0x20);
    EXPECT_EQ(expected, Merge(templ, {Bytes(1000, 0x1A), Bytes(1025, 0x1A)}));
}
