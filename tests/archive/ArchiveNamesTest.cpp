/*
 * Table-driven checks of the name and text helpers the archive page uses: which remote names the
 * move filter lets through, how login texts are validated and the port parsed, how a remote
 * directory becomes a local folder name, which names may become local files or folders, how paths
 * are keyed so letter case is ignored, and how a merged file is named from a time. Each test walks
 * a case array and streams the failing input into the assertion, so one bad case does not hide the
 * others.
 */
#include "pages/archive/ArchiveNames.h"
#include "res/resource.h"
#include <gtest/gtest.h>

namespace {

// One input and the BOOL the predicate under test must return for it; the move-filter, local-name
// and folder tests share it so each stays a flat array.
struct NameCase
{
    const char* pszName;
    BOOL bExpected;
};

TEST(ArchiveNames, MoveFilterLooksAtTheTenthToTwelfthCharacters)
{
    // Only the characters at zero-based positions 9 to 11 decide, and they must match "RRR" or
    // "D__" exactly, in upper case. "12345678.RRR" is held back. "1234567.RRR" has those letters
    // one place to the left, so positions 9 to 11 hold only "RR" and the name moves. A match
    // followed by more characters, as in "12345678.RRRX", is still held back. Names too short to
    // reach position 9 always move.
    const NameCase cases[] = {
        {"12345678.RRR", FALSE}, {"12345678.D__", FALSE}, {"12345678.rrr", TRUE}, {"12345678.d__", TRUE},
        {"12345678.DBF", TRUE},  {"12345678RRR", TRUE},   {"1234567.RRR", TRUE},  {"12345678.RRRX", FALSE}, {"1234567890RRR", TRUE},
        {"12345678.RRRX", FALSE}, {"1234567890RRR", TRUE}, {"", TRUE},             {"a", TRUE},            {"12345678.RR", TRUE},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(c.bExpected, IsMovableFileName(c.pszName)) << c.pszName;
}

TEST(ArchiveNames, LoginFieldsAreCheckedInOrder)
{
    struct LoginCase
    {
        const char* pszUser;
        const char* pszPassword;
        const char* pszPort;
        UINT nExpected;
        int nPort;
    };
    // A user name of 10 characters and a password of 15 pass, while 11 and 16 are too long. Ports
    // 20 to 65535 pass. When all three fields are empty, the empty-fields message wins over the
    // port message.
    const LoginCase cases[] = {
        {"user567890", "pass56789012345", "21", 0, 21},
        {"user5678901", "p", "21", IDS_USER_NAME_TOO_LONG, 21},
        {"", "p", "21", IDS_FIELDS_EMPTY, 21},
        {"u", "pass567890123456", "21", IDS_PASSWORD_TOO_LONG, 21},
        {"u", "", "21", IDS_FIELDS_EMPTY, 21},
        {"u", "p", "19", IDS_FTP_PORT_OUT_OF_RANGE, 19},
        {"u", "p", "20", 0, 20},
        {"u", "p", "65535", 0, 65535},
        {"u", "p", "65536", IDS_FTP_PORT_OUT_OF_RANGE, 1},
        {"u", "p", "", IDS_FTP_PORT_OUT_OF_RANGE, 0},
        {"", "", "", IDS_FIELDS_EMPTY, 0},
    };
    for (const LoginCase& c : cases) {
        // Starting from -1 shows the port is always written, even when a case is rejected: "19"
        // gives 19, "65536" gives 1, and "" gives 0.
        int nPort = -1;
        EXPECT_EQ(c.nExpected, CheckLoginTexts(c.pszUser, c.pszPassword, c.pszPort, nPort)) << c.pszUser << "/" << c.pszPort;
        EXPECT_EQ(c.nPort, nPort) << c.pszPort;
    }
}

TEST(ArchiveNames, LocalFolderIsTheLastFourCharactersOfTheRemotePath)
{
    // The expected values are the last four characters of "/DATA/" followed by the name. For
    // example, "ab" gives "/DATA/ab", whose last four characters are "A/ab", and "" leaves "ATA/".
    const char* const cases[][2] = {
        {"201503", "1503"}, {"1503", "1503"}, {"abc", "/abc"}, {"ab", "A/ab"}, {"", "ATA/"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c[1], LocalFolderName(c[0]).GetString()) << c[0];
}

TEST(ArchiveNames, OnlyPlainNamesBecomeLocalFiles)
{
    // Rejected: empty names, names made only of dots, either separator, a drive colon, device
    // names in any letter case with or without an extension, a trailing space or dot, control
    // characters, DEL and wildcards. "COM10" and "..a" pass, because only one-digit port names are
    // devices and a name with another character after its dots is not a dot-only name.
    const NameCase cases[] = {
        {"12345678.DBF", TRUE}, {"a b.txt", TRUE}, {"..a", TRUE},   {"CONFIG.SYS", TRUE}, {"COM10", TRUE},
        {"", FALSE},            {".", FALSE},      {"..", FALSE},   {"...", FALSE},       {"a\\b", FALSE},
        {"a/b", FALSE},         {"C:x", FALSE},    {"CON", FALSE},  {"con.txt", FALSE},   {"Nul", FALSE},
        {"COM1", FALSE},        {"lpt9.dbf", FALSE}, {"AUX ", FALSE}, {"a\x01" "b", FALSE}, {"tab\there", FALSE},
        {"a*b", FALSE},         {"a?b", FALSE},    {"x\x7f", FALSE},
        // Windows would drop what ends them and write another name.
        {"a.DBF.", FALSE},      {"a.DBF ", FALSE}, {"a. .", FALSE}, {"a .DBF", TRUE},     {"a..DBF", TRUE},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(c.bExpected, IsSafeLocalName(c.pszName)) << c.pszName;
}

// The name as the program gets it from WinInet: in the ANSI code page.
std::string Ansi(const wchar_t* pszWide)
{
    char szName[64] = "";
    ::WideCharToMultiByte(CP_ACP, 0, pszWide, -1, szName, sizeof(szName), nullptr, nullptr);
    return szName;
}

TEST(ArchiveNames, PortNamesWithASuperscriptDigitAreDevicesToo)
{
    const struct
    {
        const wchar_t* pszName;
        BOOL bExpected;
    } cases[] = {
        {L"COM\u00B9", FALSE}, {L"lpt\u00B2.DBF", FALSE}, {L"COM\u00B3 .txt", FALSE}, {L"COM\u00B9\u00B9", TRUE},
        {L"COM\u00BC", TRUE},
    };
    // If the code page turned these characters into '?', the device cases below would test
    // nothing. The assertion stops the test in that case.
    ASSERT_EQ(std::string::npos, Ansi(L"\u00B9\u00B2\u00B3\u00BC").find('?')) << "the ANSI code page must spell them";
    // A single superscript one, two or three after COM or LPT marks a device, even with an
    // extension or a space before it. Two superscripts, or the fraction sign, do not.
    for (const auto& c : cases)
        EXPECT_EQ(c.bExpected, IsSafeLocalName(Ansi(c.pszName).c_str())) << Ansi(c.pszName);
}

TEST(ArchiveNames, PathsThatDifferOnlyInLetterCaseAreOneFile)
{
    // The key ignores letter case only. An extra character or a different folder still gives a
    // different key.
    EXPECT_EQ(FileSystemKey("D:\\x\\1503\\A.DBF"), FileSystemKey("d:\\X\\1503\\a.dbf"));
    EXPECT_NE(FileSystemKey("D:\\x\\1503\\A.DBF"), FileSystemKey("D:\\x\\1503\\A.DBF1"));
    EXPECT_NE(FileSystemKey("D:\\x\\1503\\A.DBF"), FileSystemKey("D:\\x\\1504\\A.DBF"));
}

TEST(ArchiveNames, FolderPartsMustEachBePlainNames)
{
    // Each part between separators, of either kind, must be a plain name. Empty parts are
    // tolerated, so "ab//" and "/abc" pass. A value made only of separators, or an empty value,
    // has no part at all and is rejected.
    const NameCase cases[] = {
        {"1503", TRUE}, {"A/ab", TRUE}, {"/abc", TRUE}, {"\\..", FALSE}, {"a/..", FALSE},
        {"C:\\x", FALSE}, {"/CON", FALSE}, {"", FALSE}, {"////", FALSE}, {"\\\\\\\\", FALSE}, {"/\\/\\", FALSE},
        {"ab//", TRUE},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(c.bExpected, IsSafeLocalFolder(c.pszName)) << c.pszName;
}

TEST(ArchiveNames, MergedNameTakesMonthDayHourMinute)
{
    SYSTEMTIME time = {};
    time.wYear = 2026;
    time.wMonth = 4;
    time.wDay = 3;
    time.wHour = 21;
    time.wMinute = 5;
    // The year is ignored and month, day, hour and minute are each padded to two digits: April 3
    // at 21:05 gives "04032105.DBF".
    EXPECT_STREQ("04032105.DBF", MergedFileName(time).GetString());
    time.wMonth = 12;
    time.wDay = 31;
    time.wHour = 0;
    time.wMinute = 59;
    EXPECT_STREQ("12310059.DBF", MergedFileName(time).GetString());
}

} // namespace
