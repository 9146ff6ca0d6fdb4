/*
 * Checks the program's CString: Format with the printf patterns the program uses, slicing and
 * searching that stay within the text, and the GetBuffer and ReleaseBuffer round trip.
 */
#include "platform/mfc/CString.h"
#include <gtest/gtest.h>

namespace {

TEST(CString, FormatsTheProgramsPatterns)
{
    const struct { CString text; const char* expected; } cases[] = {
        {[] { CString s; s.Format("COM %i", 12); return s; }(), "COM 12"},
        {[] { CString s; s.Format("%02x", 0xAB); return s; }(), "ab"},
        {[] { CString s; s.Format("%.02f", 2.345); return s; }(), "2.35"},
        {[] { CString s; s.Format("%u - ???", 4000000000u); return s; }(), "4000000000 - ???"},
        {[] { CString s; s.Format("%02i%02i%02i%02i", 1, 2, 13, 4); return s; }(), "01021304"},
        {[] { CString s; s.Format("%s", std::string(5000, 'x').c_str()); return s.Right(3); }(), "xxx"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected, c.text);
}

TEST(CString, SlicesStayInsideTheText)
{
    const CString s("/DATA/2024");
    EXPECT_STREQ("2024", s.Right(4));
    EXPECT_STREQ("/DATA/2024", s.Right(40));
    // A negative count gives an empty text, and a start past the end gives an empty text or -1
    // rather than reading beyond it.
    EXPECT_STREQ("", s.Left(-1));
    EXPECT_STREQ("DATA", s.Mid(1, 4));
    EXPECT_STREQ("", s.Mid(20, 4));
    EXPECT_EQ(5, s.Find('/', 1));
    EXPECT_EQ(-1, s.Find('/', 40));
    EXPECT_EQ(5, s.ReverseFind('/'));
}

TEST(CString, BufferRoundTrip)
{
    CString s;
    lstrcpyA(s.GetBuffer(16), "COM 3");
    // With no length given, the length comes from the terminator, so "COM 3" gives 5.
    s.ReleaseBuffer();
    EXPECT_EQ(5, s.GetLength());
    EXPECT_TRUE(s == "COM 3");
}

} // namespace
