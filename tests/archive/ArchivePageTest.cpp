/*
 * Drives the archive page through its harness against a test FTP server: connecting and listing,
 * moving items between the device tree and the download tree, downloading as separate files or as
 * one merged file, deleting on the device, stopping, and skipping names that are hostile or would
 * collide. FtpLab serves a temporary folder whose "DATA/" directory is the device archive.
 * TempFolder provides destinations and the merge header. ArchivePage presses buttons and records
 * the messages and progress lines. SetUp clears the page's device, one-file mode and recorded
 * messages, so each test starts from the same state. Tests that merge first switch the current
 * directory, because the header is read from there.
 */
#include <winsock2.h>
#include "pages/archive/ArchiveNames.h"
#include "support/ArchivePage.h"
#include "pages/ip/CConfigure_IP.h"
#include "pages/serial/CConfigure_Network.h"
#include "pages/device_list/CFinder.h"
#include "platform/grid/CGridCtrl.h"
#include "res/resource.h"
#include "widgets/CommMode.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

using Texts = std::vector<std::string>;

class ArchivePageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The page is reached through ArchivePage::Page() rather than built per test, so the
        // previous test's device, mode and messages must be cleared here.
        ArchivePage::Page().ResetDevice();
        ArchivePage::SetOneFile(false);
        ArchivePage::ForgetMessages();
    }

    static std::string Title()
    {
        // Cell (0, 0) of the title grid holds the page title, which gains the device's address
        // once a request is served.
        auto* pGrid = static_cast<CGridCtrl*>(CWnd::FromHandle(ArchivePage::Control(IDC_TITLE_GRID)));
        return pGrid->GetItemText(0, 0).GetString();
    }
};

TEST_F(ArchivePageTest, EveryButtonWithoutADeviceSaysSo)
{
    for (UINT nId : {IDC_ARCHIVE_CONNECT, IDC_ARCHIVE_SELECT_ALL, IDC_ARCHIVE_DOWNLOAD, IDC_ARCHIVE_BROWSE})
        ArchivePage::Press(nId);
    // Each of the four buttons gives exactly one no-device message, and none of them leaves a
    // connect or a download running.
    EXPECT_EQ(Texts(4, Text(IDS_NO_DEVICE_SELECTED)), ArchivePage::Messages());
    EXPECT_FALSE(CArchive_Load::IsConnecting());
    EXPECT_FALSE(CArchive_Load::IsDownloading());
}

TEST_F(ArchivePageTest, RequestsWaitForTheArchiveButtonAndTheirMode)
{
    CArchive_Load& page = ArchivePage::Page();
    page.SetDevice(inet_addr("198.19.0.10"), 0, 502);
    page.SetRefreshRequest(1);
    page.SetSelectedButton(1);
    // With selected button 1 the request waits and the title stays plain. Once button 4 is
    // selected, the next tick serves the request, shows the address and clears the request to 0.
    ArchivePage::Tick(4);
    EXPECT_EQ(Text(IDS_LOAD_ARCHIVE_FILES), Title());
    page.SetSelectedButton(4);
    ArchivePage::Tick(4);
    EXPECT_EQ(Text(IDS_LOAD_ARCHIVE_FILES) + " - " + Text(IDS_SELECTED_DEVICE_IP) + " - 198.19.0.10", Title());
    EXPECT_EQ(0, CArchive_Load::GetRefreshRequest());

    ArchivePage::Host().SetCommMode(COMM_MODE_USB);
    page.SetUsbNotice(1);
    ArchivePage::Tick(4);
    // Two ticks in USB mode yield a single message asking for Modbus TCP, so the notice is shown
    // once.
    ArchivePage::Tick(4);
    ArchivePage::Host().SetCommMode(COMM_MODE_MODBUS_TCP);
    EXPECT_EQ(Texts{Text(IDS_ARCHIVE_NEEDS_MODBUS_TCP)}, ArchivePage::Messages());
    page.ResetDevice();
    EXPECT_EQ(Text(IDS_LOAD_ARCHIVE_FILES), Title());
}

// The archive the listing and the tree tests share.
void FillArchive(FtpLab& lab)
{
    TempFolder& root = lab.Root();
    // The names cover the move filter (the RRR and D__ files), directory names of 11 and 12
    // letters, and a top-level file. "Zeta" lists after "readme.txt", which shows that sorting
    // ignores letter case.
    for (const char* pszFile : {"201503/00000002.DBF", "201503/00000001.DBF", "201503/00000003.RRR",
                                "201504/b.DBF", "abcdefghijk/f1", "abcdefghijkl/f2", "Zeta/z", "onlyrrr/12345678.RRR",
                                "onlyrrr/12345678.D__"})
        root.Write(std::string("DATA/") + pszFile, Pattern(10, 1));
    root.Write("DATA/readme.txt", Pattern(10, 2));
}

// Top-level items are separated by spaces and a directory's files follow in parentheses, separated
// by commas. The twelve-letter directory is listed without its file, while the eleven-letter one
// shows f1.
const char* const kListedArchive =
    "201503(00000001.DBF,00000002.DBF,00000003.RRR) 201504(b.DBF) abcdefghijk(f1) abcdefghijkl "
    "onlyrrr(12345678.D__,12345678.RRR) readme.txt Zeta(z)";

TEST_F(ArchivePageTest, ConnectListsTheArchiveTwoLevelsDeep)
{
    FtpLab lab;
    FillArchive(lab);
    ArchivePage::ConnectTo(lab);
    EXPECT_EQ(Texts(), ArchivePage::Messages());
    EXPECT_TRUE(CArchive_Load::IsConnected());
    EXPECT_EQ(kListedArchive, ArchivePage::Tree(IDC_DEVICE_TREE));

    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    // Select-all copies only what the move filter lets through: 00000003.RRR is dropped, and
    // "onlyrrr" stays as an empty directory.
    EXPECT_EQ("201503(00000001.DBF,00000002.DBF) 201504(b.DBF) abcdefghijk(f1) abcdefghijkl onlyrrr readme.txt Zeta(z)",
              ArchivePage::Tree(IDC_DOWNLOAD_TREE));
}

TEST_F(ArchivePageTest, RefusedConnectsEndWithTheWatchdog)
{
    FtpLab lab;
    FillArchive(lab);
    struct Case
    {
        const char* pszUser;
        const char* pszPassword;
        Texts expected;
    };
    // A wrong password gives only the failure message. A user name one character too long first
    // gives its validation message, and the connect still ends failed.
    const Case cases[] = {
        {FtpLab::kUser, "wrong", {Text(IDS_FAILED_TO_CONNECT)}},
        {"user5678901", FtpLab::kPassword, {Text(IDS_USER_NAME_TOO_LONG), Text(IDS_FAILED_TO_CONNECT)}},
    };
    for (const Case& c : cases) {
        ArchivePage::ForgetMessages();
        ArchivePage::SelectDevice(lab.Address());
        ArchivePage::Login(c.pszUser, c.pszPassword, std::to_string(lab.Port()));
        ArchivePage::Connect();
        EXPECT_EQ(c.expected, ArchivePage::Messages()) << c.pszUser;
        EXPECT_FALSE(CArchive_Load::IsConnected());
        // A refused connect leaves no listing behind.
        EXPECT_EQ("", ArchivePage::Tree(IDC_DEVICE_TREE));
    }
}

TEST_F(ArchivePageTest, TreeOperationsFollowTheMoveFilter)
{
    FtpLab lab;
    FillArchive(lab);
    ArchivePage::ConnectTo(lab);
    struct Step
    {
        int nTree;
        const char* pszRoot;
        const char* pszChild;
        UINT nButton;
        const char* pszExpected;
    };
    // Adding a directory adds only its movable files. Adding a held-back file, or one already
    // present, changes nothing, as does adding "onlyrrr" or the top-level "readme.txt". Removing a
    // directory's last file removes the directory too, and removing a directory removes it with
    // its files.
    const Step steps[] = {
        {IDC_DEVICE_TREE, "201503", "", IDC_ARCHIVE_ADD, "201503(00000001.DBF,00000002.DBF)"},
        {IDC_DEVICE_TREE, "201503", "00000003.RRR", IDC_ARCHIVE_ADD, "201503(00000001.DBF,00000002.DBF)"},
        {IDC_DEVICE_TREE, "201504", "b.DBF", IDC_ARCHIVE_ADD, "201503(00000001.DBF,00000002.DBF) 201504(b.DBF)"},
        {IDC_DEVICE_TREE, "201504", "b.DBF", IDC_ARCHIVE_ADD, "201503(00000001.DBF,00000002.DBF) 201504(b.DBF)"},
        {IDC_DEVICE_TREE, "onlyrrr", "", IDC_ARCHIVE_ADD, "201503(00000001.DBF,00000002.DBF) 201504(b.DBF)"},
        {IDC_DEVICE_TREE, "readme.txt", "", IDC_ARCHIVE_ADD, "201503(00000001.DBF,00000002.DBF) 201504(b.DBF)"},
        {IDC_DOWNLOAD_TREE, "201503", "00000001.DBF", IDC_ARCHIVE_REMOVE, "201503(00000002.DBF) 201504(b.DBF)"},
        {IDC_DEVICE_TREE, "201503", "", IDC_ARCHIVE_ADD, "201503(00000001.DBF,00000002.DBF) 201504(b.DBF)"},
        {IDC_DOWNLOAD_TREE, "201504", "b.DBF", IDC_ARCHIVE_REMOVE, "201503(00000001.DBF,00000002.DBF)"},
        {IDC_DEVICE_TREE, "Zeta", "z", IDC_ARCHIVE_ADD, "201503(00000001.DBF,00000002.DBF) Zeta(z)"},
        {IDC_DEVICE_TREE, "abcdefghijk", "f1", IDC_ARCHIVE_ADD, "201503(00000001.DBF,00000002.DBF) abcdefghijk(f1) Zeta(z)"},
        {IDC_DOWNLOAD_TREE, "Zeta", "", IDC_ARCHIVE_REMOVE, "201503(00000001.DBF,00000002.DBF) abcdefghijk(f1)"},
        {IDC_DOWNLOAD_TREE, "", "", IDC_ARCHIVE_DESELECT_ALL, ""},
    };
    for (const Step& step : steps) {
        // An empty root means the step presses its button without selecting anything.
        if (*step.pszRoot != '\0') {
            ASSERT_TRUE(ArchivePage::SelectTreeItem(step.nTree, step.pszRoot, step.pszChild)) << step.pszRoot;
        }
        ArchivePage::Press(step.nButton);
        EXPECT_EQ(step.pszExpected, ArchivePage::Tree(IDC_DOWNLOAD_TREE)) << step.pszRoot << "/" << step.pszChild;
    }
    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    ::SendMessageA(ArchivePage::Control(IDC_DOWNLOAD_TREE), TVM_SELECTITEM, TVGN_CARET, 0);
    // The null item clears the selection. Remove with nothing selected then empties the whole
    // download tree, without any message.
    ArchivePage::Press(IDC_ARCHIVE_REMOVE);
    EXPECT_EQ("", ArchivePage::Tree(IDC_DOWNLOAD_TREE));
    EXPECT_EQ(Texts(), ArchivePage::Messages());
}

TEST_F(ArchivePageTest, SeparateFilesLandByteForByteInTheirFolders)
{
    FtpLab lab;
    // The first file is several hundred thousand bytes long, so it spans many reads. The
    // zero-length file checks that an empty file is still created.
    const Bytes first = Pattern(2600 * 100 + 7, 3);
    const Bytes later = Pattern(1234, 4);
    const Bytes root = Pattern(999, 5);
    lab.Root().Write("DATA/201503/a.DBF", first);
    lab.Root().Write("DATA/201503/zero.DBF", Bytes());
    // "201503" and "991503" both end in "1503", so both files go to one local folder, and the
    // later directory's file is the one that stays.
    lab.Root().Write("DATA/991503/a.DBF", later);
    lab.Root().Write("DATA/root.DBF", root);
    TempFolder destination;
    // This file is longer than the one that replaces it, so any bytes left over from it would show
    // in the comparison.
    destination.Write("1503/a.DBF", Pattern(400000, 6));
    // The load requests start at 0 so the expectations at the end show the download set them to 1.
    CConfigure_IP().SetTcpLoadRequest(0);
    CConfigure_Network().SetTcpLoadRequest(0);

    ArchivePage::ConnectTo(lab);
    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    ArchivePage::SetDestination(destination.Path());
    ArchivePage::Download();

    EXPECT_EQ(Texts(), ArchivePage::Messages());
    EXPECT_EQ((std::vector<std::string>{"1503/a.DBF", "1503/zero.DBF", "root.DBF"}), destination.Files());
    EXPECT_EQ(later, destination.Read("1503/a.DBF"));   // the later directory's file replaces the earlier one
    EXPECT_EQ(Bytes(), destination.Read("1503/zero.DBF"));
    EXPECT_EQ(root, destination.Read("root.DBF"));
    const std::string strLoaded = Text(IDS_FILE_LOADED);
    // The progress list holds a header line, then one loaded line per file in download order,
    // including the overwritten one.
    EXPECT_EQ((std::vector<std::string>{Text(IDS_DOWNLOADING_FILES), "a.DBF" + strLoaded, "zero.DBF" + strLoaded,
                                        "a.DBF" + strLoaded, "root.DBF" + strLoaded}),
              ArchivePage::ProgressLines());
    // After the run, the page is back in its idle state: the progress list is hidden, Download is
    // shown, and Stop and the copying notice are hidden.
    EXPECT_FALSE(::IsWindowVisible(ArchivePage::ProgressList()));
    EXPECT_TRUE(ArchivePage::IsVisible(IDC_ARCHIVE_DOWNLOAD));
    EXPECT_FALSE(ArchivePage::IsVisible(IDC_ARCHIVE_STOP));
    EXPECT_FALSE(ArchivePage::IsVisible(IDC_COPYING_NOTICE));
    EXPECT_EQ(1, CConfigure_IP::GetTcpLoadRequest());
    EXPECT_EQ(1, CConfigure_Network::GetTcpLoadRequest());
}

// The merge reads its header from "empty.DBF" in the current directory.
class CurrentDirectory
{
public:
    // Saves the current directory, then switches to the given path. The destructor switches back,
    // so a test's work folder does not stay current for later tests.
    explicit CurrentDirectory(const std::string& strPath)
    {
        ::GetCurrentDirectoryA(MAX_PATH, m_szOld);
        ::SetCurrentDirectoryA(strPath.c_str());
    }
    ~CurrentDirectory() { ::SetCurrentDirectoryA(m_szOld); }

private:
    char m_szOld[MAX_PATH] = "";
};

std::string MergedNameNow()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    // Called just before and just after a download, because the minute may turn while the file is
    // written and either name is then right.
    return MergedFileName(now).GetString();
}

TEST_F(ArchivePageTest, MergedFileFollowsTheRecordRulesByteForByte)
{
    FtpLab lab;
    Bytes f1 = Pattern(1076, 7);
    // Each source file and the last file end in the byte 0x1A. The different file sizes, together
    // with the three template sizes, give ExpectedMerge different header and tail cases to check
    // against.
    f1.back() = 0x1A;
    Bytes f2 = Pattern(1049, 8);
    f2.back() = 0x1A;
    Bytes f3 = Pattern(1075, 9);
    f3.back() = 0x1A;
    Bytes last = Pattern(1001, 10);
    last.back() = 0x1A;
    lab.Root().Write("DATA/201503/f1.DBF", f1);
    lab.Root().Write("DATA/201503/f2.DBF", f2);
    lab.Root().Write("DATA/201503/f3.DBF", f3);
    lab.Root().Write("DATA/zz.DBF", last);
    ArchivePage::ConnectTo(lab);

    // Each template size gets fresh work and destination folders, and "current" restores the
    // directory at the end of every pass.
    for (size_t nTemplate : {32u, 1005u, 1010u}) {
        TempFolder work;
        TempFolder destination;
        const Bytes templ = Pattern(nTemplate, 11);
        work.Write("empty.DBF", templ);
        CurrentDirectory current(work.Path());
        ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
        ArchivePage::SetDestination(destination.Path());
        ArchivePage::SetOneFile(true);
        const std::string strBefore = MergedNameNow();
        ArchivePage::Download();
        const std::string strAfter = MergedNameNow();

        const std::vector<std::string> files = destination.Files();
        ASSERT_EQ(1u, files.size()) << nTemplate;
        EXPECT_TRUE(files[0] == strBefore || files[0] == strAfter) << files[0];
        // Files from the directory and from the top level go into one file, in tree order, after
        // the template.
        EXPECT_EQ(ExpectedMerge(templ, {f1, f2, f3, last}), destination.Read(files[0])) << nTemplate;
    }
    EXPECT_EQ(Texts(), ArchivePage::Messages());
}

// WinInet under Wine reads "a.DBF x" as "a.DBF": the directory lists that
// name twice, and the merge takes the file once.
TEST_F(ArchivePageTest, AMergeTakesANameListedTwiceOnceAndListsTheOther)
{
    FtpLab lab;
    Bytes first = Pattern(1100, 44);
    first.back() = 0x1A;
    lab.Root().Write("DATA/201503/a.DBF", first);
    lab.WriteRaw("DATA/201503/a.DBF x", Pattern(1100, 45));
    ArchivePage::ConnectTo(lab);
    TempFolder work;
    const Bytes templ = Pattern(1010, 46);
    work.Write("empty.DBF", templ);
    CurrentDirectory current(work.Path());
    TempFolder destination;
    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    ArchivePage::SetDestination(destination.Path());
    ArchivePage::SetOneFile(true);
    ArchivePage::Download();

    const std::vector<std::string> files = destination.Files();
    ASSERT_EQ(1u, files.size());
    EXPECT_EQ(ExpectedMerge(templ, {first}), destination.Read(files[0]));
    // Only one copy of the doubled name goes into the merge. The other is reported under the
    // not-copied message with its directory.
    EXPECT_EQ(Texts{Text(IDS_FILES_NOT_COPIED) + "\n201503/a.DBF"}, ArchivePage::Messages());
}

TEST_F(ArchivePageTest, DeleteRemovesFilesAndDirectoriesOnTheDevice)
{
    for (const char* pszSwitches : {"", "refusedelete"}) {
        FtpLab lab(pszSwitches);
        // The "refusedelete" switch makes the server refuse deletes; both cases must end without
        // any message.
        const bool bAllowed = *pszSwitches == '\0';
        for (const char* pszFile : {"DATA/201503/a.DBF", "DATA/201503/b.DBF", "DATA/201504/c.DBF", "DATA/readme.txt"})
            lab.Root().Write(pszFile, Pattern(10, 12));
        ArchivePage::ForgetMessages();
        ArchivePage::ConnectTo(lab);
        CArchive_Load& page = ArchivePage::Page();

        ASSERT_TRUE(ArchivePage::SelectTreeItem(IDC_DEVICE_TREE, "201503", "a.DBF"));
        // Delete arrives as a WM_COMMAND menu command, not as a button press, so it is sent to the
        // page directly.
        page.SendMessage(WM_COMMAND, ID_ARCHIVE_DELETE);
        ASSERT_TRUE(ArchivePage::SelectTreeItem(IDC_DEVICE_TREE, "201504"));
        page.SendMessage(WM_COMMAND, ID_ARCHIVE_DELETE);
        ASSERT_TRUE(ArchivePage::SelectTreeItem(IDC_DEVICE_TREE, "readme.txt"));
        page.SendMessage(WM_COMMAND, ID_ARCHIVE_DELETE);

        // When allowed, the file and the whole "201504" directory go. "readme.txt" stays in both
        // runs. When refused, the tree and the server keep everything.
        EXPECT_EQ(bAllowed ? "201503(b.DBF) readme.txt" : "201503(a.DBF,b.DBF) 201504(c.DBF) readme.txt",
                  ArchivePage::Tree(IDC_DEVICE_TREE))
            << pszSwitches;
        EXPECT_EQ(!bAllowed, lab.Root().Exists("DATA/201503/a.DBF")) << pszSwitches;
        EXPECT_TRUE(lab.Root().Exists("DATA/201503/b.DBF"));
        EXPECT_EQ(!bAllowed, lab.Root().Exists("DATA/201504")) << pszSwitches;
        EXPECT_TRUE(lab.Root().Exists("DATA/readme.txt"));
        EXPECT_EQ(Texts(), ArchivePage::Messages());
    }
}

TEST_F(ArchivePageTest, StopEndsTheDownloadAtItsNextRead)
{
    FtpLab lab;
    lab.Root().Write("DATA/201503/a.DBF", Pattern(5000, 13));
    lab.Root().Write("DATA/root.DBF", Pattern(5000, 14));
    ArchivePage::ConnectTo(lab);
    struct Case
    {
        bool bMerge;
        const char* pszRoot;
        const char* pszChild;
        std::string strMessage;
    };
    // Only a stopped merge of a top-level file names that file in the message. A separate
    // download, or a merge of a file inside a directory, gives the plain stopped message.
    const Case cases[] = {
        {false, "root.DBF", "", Text(IDS_LOADING_STOPPED)},
        {true, "root.DBF", "", Text(IDS_LOADING_STOPPED) + "    root.DBF"},
        {true, "201503", "a.DBF", Text(IDS_LOADING_STOPPED)},
    };
    TempFolder work;
    work.Write("empty.DBF", Pattern(32, 15));
    CurrentDirectory current(work.Path());
    for (const Case& c : cases) {
        ArchivePage::ForgetMessages();
        TempFolder destination;
        // Only the file of the case is to be downloaded.
        ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
        // After select-all, the item the case does not use is removed, leaving one file to
        // download.
        ASSERT_TRUE(ArchivePage::SelectTreeItem(IDC_DOWNLOAD_TREE, *c.pszChild != '\0' ? "root.DBF" : "201503"));
        ArchivePage::Press(IDC_ARCHIVE_REMOVE);
        ArchivePage::SetDestination(destination.Path());
        ArchivePage::SetOneFile(c.bMerge);
        ArchivePage::Press(IDC_ARCHIVE_DOWNLOAD);
        // The worker cannot read before this thread serves its first window call.
        ArchivePage::Page().StopLoading();
        // PumpUntil keeps serving window messages, up to 30000 ms, until the worker has finished.
        ASSERT_TRUE(PumpUntil([] { return !CArchive_Load::IsDownloading(); }, 30000));
        EXPECT_EQ(Texts{c.strMessage}, ArchivePage::Messages()) << c.bMerge << c.pszRoot;
    }
}

TEST_F(ArchivePageTest, AnOldStopRequestDoesNotStopTheNextDownload)
{
    FtpLab lab;
    lab.Root().Write("DATA/root.DBF", Pattern(5000, 16));
    ArchivePage::ConnectTo(lab);
    TempFolder destination;
    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    ArchivePage::SetDestination(destination.Path());
    // A stop request made while nothing is running must not carry over: the later download writes
    // all 5000 bytes and shows no message.
    ArchivePage::Page().StopLoading();
    ArchivePage::Download();
    EXPECT_EQ(Texts(), ArchivePage::Messages());
    EXPECT_EQ(Pattern(5000, 16), destination.Read("root.DBF"));
}

TEST_F(ArchivePageTest, HostileNamesWriteNothingOutsideTheDestination)
{
    FtpLab lab;
    const char* const kHostile[] = {"a\\b", "C:x", "CON", "ctl\x01x", "nul.txt"};
    for (const char* pszName : kHostile)
        lab.WriteRaw(std::string("DATA/") + pszName, Pattern(10, 17));
    lab.WriteRaw("DATA/..\\..\\../evil.txt", Pattern(10, 18));
    lab.Root().Write("DATA/good.DBF", Pattern(10, 19));
    ArchivePage::ConnectTo(lab);
    TempFolder outside;
    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    // The destination lies two levels inside "outside", so a name climbing two levels would land
    // in "outside" and show up in its Files().
    ArchivePage::SetDestination(outside.At("inner\\dest"));
    std::filesystem::create_directories(outside.At("inner\\dest"));
    ArchivePage::Download();

    EXPECT_EQ(std::vector<std::string>{"inner/dest/good.DBF"}, outside.Files());
    const Texts texts = ArchivePage::Messages();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(0u, texts[0].find(Text(IDS_FILES_NOT_COPIED))) << texts[0];
    for (const char* pszName : kHostile)
        EXPECT_NE(std::string::npos, texts[0].find(std::string("\n") + pszName)) << pszName;
    EXPECT_NE(std::string::npos, texts[0].find("\n..\\..\\../evil.txt")) << texts[0];
}

// "/DATA/" + a name that ends in four separators leaves only separators for
// the directory's folder: its files would land in the destination itself.
TEST_F(ArchivePageTest, ADirectoryWhoseFolderWouldBeTheDestinationIsSkippedAndListed)
{
    FtpLab lab;
    // In source this is "x" followed by four backslashes. The last four characters of its remote
    // path are those backslashes, and a folder made only of separators is rejected.
    const std::string strDirectory = "x\\\\\\\\";
    lab.Root().Write("DATA/a.DBF", Pattern(100, 40));
    lab.Root().Write("DATA/b.DBF", Pattern(100, 41));
    lab.WriteRaw("DATA/" + strDirectory + "/a.DBF", Pattern(100, 42));
    lab.WriteRaw("DATA/" + strDirectory + "/b.DBF", Pattern(100, 43));
    ArchivePage::ConnectTo(lab);
    TempFolder destination;
    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    ArchivePage::SetDestination(destination.Path());
    ArchivePage::Download();

    EXPECT_EQ((std::vector<std::string>{"a.DBF", "b.DBF"}), destination.Files());
    EXPECT_EQ(Pattern(100, 40), destination.Read("a.DBF"));
    EXPECT_EQ(Pattern(100, 41), destination.Read("b.DBF"));
    EXPECT_EQ(Texts{Text(IDS_FILES_NOT_COPIED) + "\n" + strDirectory + "/a.DBF\n" + strDirectory + "/b.DBF"},
              ArchivePage::Messages());
}

// A server that gives up on a transfer after 5000 bytes, keeping the session
// (abort) or dropping it (drop): the file is no loaded file, and the run ends
// with its name. A dropped session sends no failure reply, and a listing
// without sizes, or one taken before the file grew, cannot tell either. A
// second run shows whether the session survived.
TEST_F(ArchivePageTest, ACutTransferEndsTheDownloadWithTheFilesName)
{
    const std::string strCut = Text(IDS_FAILED_TO_CONNECT) + "    cut.DBF";
    const std::string strLost = Text(IDS_FAILED_TO_CONNECT);
    const struct
    {
        const char* pszSwitches;
        size_t nListed;   // the cut file's size when the archive is listed
        size_t nServed;   // and when it is downloaded
        std::string strSecondRun;
    } cases[] = {
        {"abortafter 5000", 20000, 20000, strCut},
        {"dropafter 5000", 20000, 20000, strLost},
        {"dropafter 5000 nosizes", 20000, 20000, strLost},
        {"dropafter 5000", 3000, 9000, strLost},
    };
    TempFolder work;
    work.Write("empty.DBF", Pattern(32, 24));
    CurrentDirectory current(work.Path());
    for (const auto& c : cases) {
        for (const bool bMerge : {false, true}) {
            FtpLab lab(c.pszSwitches);
            lab.Root().Write("DATA/a.DBF", Pattern(100, 20));
            lab.Root().Write("DATA/cut.DBF", Pattern(c.nListed, 21));
            lab.Root().Write("DATA/z.DBF", Pattern(100, 25));
            ArchivePage::ConnectTo(lab);
            // Rewriting after the connect makes the size served differ from the size listed in the
            // last case.
            lab.Root().Write("DATA/cut.DBF", Pattern(c.nServed, 21));
            TempFolder destination;
            ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
            ArchivePage::SetDestination(destination.Path());
            ArchivePage::SetOneFile(bMerge);
            ArchivePage::Download();
            const std::string strCase = std::string(c.pszSwitches) + ", listed " + std::to_string(c.nListed) +
                                        (bMerge ? ", merged" : ", separate");
            EXPECT_EQ(Texts{strCut}, ArchivePage::Messages()) << strCase;
            // The cut file gets a progress line but no loaded suffix, and the run stops before
            // z.DBF.
            EXPECT_EQ((Texts{Text(IDS_DOWNLOADING_FILES), "a.DBF" + Text(IDS_FILE_LOADED), "cut.DBF"}),
                      ArchivePage::ProgressLines())
                << strCase;
            if (!bMerge) {
                EXPECT_EQ((std::vector<std::string>{"a.DBF", "cut.DBF"}), destination.Files()) << strCase;
                EXPECT_EQ(Pattern(100, 20), destination.Read("a.DBF"));
                // In separate mode the cut file stays behind, shorter than what was served.
                EXPECT_GT(c.nServed, destination.Read("cut.DBF").size()) << strCase;
            }
            ArchivePage::ForgetMessages();
            ArchivePage::Download();
            EXPECT_EQ(Texts{c.strSecondRun}, ArchivePage::Messages()) << strCase;
        }
    }
}

TEST_F(ArchivePageTest, UnwritableDestinationsAndAMissingTemplateEndWithAMessage)
{
    FtpLab lab;
    lab.Root().Write("DATA/root.DBF", Pattern(100, 22));
    ArchivePage::ConnectTo(lab);
    TempFolder work;
    TempFolder destination;
    const std::string strMissing = destination.At("missing");
    CurrentDirectory current(work.Path());
    struct Case
    {
        bool bMerge;
        bool bTemplate;
        std::string strExpected;
    };
    // A merge without a template reports the template's full path in the work folder. A missing
    // destination reports the file it could not write, named in separate mode and merged mode
    // alike.
    const Case cases[] = {
        {true, false, Text(IDS_CANNOT_READ_FILE) + "    " + work.At("empty.DBF")},
        {false, true, Text(IDS_CANNOT_WRITE_FILE) + "    " + strMissing + "\\root.DBF"},
        {true, true, Text(IDS_CANNOT_WRITE_FILE) + "    " + strMissing + "\\" + MergedNameNow()},
    };
    for (const Case& c : cases) {
        ArchivePage::ForgetMessages();
        // The template is written from the second case on and stays in place for the third.
        if (c.bTemplate)
            work.Write("empty.DBF", Pattern(32, 23));
        ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
        ArchivePage::SetDestination(strMissing);
        ArchivePage::SetOneFile(c.bMerge);
        ArchivePage::Download();
        const Texts texts = ArchivePage::Messages();
        ASSERT_EQ(1u, texts.size());
        // The minute may have turned since the name was made.
        EXPECT_EQ(c.strExpected.substr(0, c.strExpected.size() - 12), texts[0].substr(0, c.strExpected.size() - 12));
        // A failed write must not create the missing destination folder.
        EXPECT_FALSE(destination.Exists("missing"));
    }
}

TEST_F(ArchivePageTest, DisconnectAsksFirstThenForgetsTheSession)
{
    FtpLab lab;
    FillArchive(lab);
    ArchivePage::ConnectTo(lab);
    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    // Answers are queued before each press, so the first Disconnect is cancelled and the second is
    // confirmed.
    ArchivePage::Host().Answer(IDS_CONFIRM_DISCONNECT, IDCANCEL);
    ArchivePage::Press(IDC_ARCHIVE_DISCONNECT);
    ArchivePage::Host().Answer(IDS_CONFIRM_DISCONNECT, IDOK);
    EXPECT_EQ(Texts{Text(IDS_CONFIRM_DISCONNECT)}, ArchivePage::Messages());
    EXPECT_TRUE(CArchive_Load::IsConnected());
    // After a cancel, the session, the listing and the download tree all stay.
    EXPECT_EQ(kListedArchive, ArchivePage::Tree(IDC_DEVICE_TREE));

    ArchivePage::ForgetMessages();
    ArchivePage::Press(IDC_ARCHIVE_DISCONNECT);
    EXPECT_EQ((Texts{Text(IDS_CONFIRM_DISCONNECT), Text(IDS_DEVICE_DISCONNECTED)}), ArchivePage::Messages());
    EXPECT_FALSE(CArchive_Load::IsConnected());
    EXPECT_EQ("", ArchivePage::Tree(IDC_DEVICE_TREE));
    EXPECT_EQ("", ArchivePage::Tree(IDC_DOWNLOAD_TREE));
}

TEST_F(ArchivePageTest, AMergedRootItemThatIsADirectoryEndsWithItsName)
{
    FtpLab lab;
    const Bytes first = Pattern(1100, 26);
    lab.Root().Write("DATA/a.DBF", first);
    lab.Root().Write("DATA/onlyrrr/12345678.RRR", Pattern(10, 27));
    TempFolder work;
    const Bytes templ = Pattern(1010, 28);
    work.Write("empty.DBF", templ);
    CurrentDirectory current(work.Path());
    ArchivePage::ConnectTo(lab);
    TempFolder destination;
    // The directory's one file is filtered out, so it is fetched as a file of "/DATA/".
    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    // The directory appears as a leaf, so the merge fetches "onlyrrr" as a top-level file. That
    // fetch fails, and the failure names the directory, while a.DBF is still merged.
    ASSERT_EQ("a.DBF onlyrrr", ArchivePage::Tree(IDC_DOWNLOAD_TREE));
    ArchivePage::SetDestination(destination.Path());
    ArchivePage::SetOneFile(true);
    ArchivePage::Download();
    EXPECT_EQ(Texts{Text(IDS_FAILED_TO_CONNECT) + "    onlyrrr"}, ArchivePage::Messages());
    const std::vector<std::string> files = destination.Files();
    ASSERT_EQ(1u, files.size());
    EXPECT_EQ(ExpectedMerge(templ, {first}), destination.Read(files[0]));
}

// The other pages' shared state is the user's: a download may take their
// buttons and Modbus TCP load requests for its time, nothing else.
TEST_F(ArchivePageTest, ADownloadLeavesTheOtherPagesAsTheyWere)
{
    FtpLab lab;
    lab.Root().Write("DATA/root.DBF", Pattern(100, 29));
    CConfigure_Network serialPage;
    CConfigure_IP ipPage;
    CFinder finder;
    // Each page's state is set to values a download would not choose, so any change made by the
    // download would show in the checks at the end.
    serialPage.SetDevice(inet_addr("198.19.0.10"), 1, 5020);
    ipPage.SetUsbLoadRequest(1);
    finder.SetSelectedButton(IDC_NAV_SERIAL_PORT);
    ArchivePage::ConnectTo(lab);
    TempFolder destination;
    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    ArchivePage::SetDestination(destination.Path());
    ArchivePage::Download();
    EXPECT_EQ(Texts(), ArchivePage::Messages());
    EXPECT_EQ(5020, CConfigure_Network::GetModbusTcpPort());
    EXPECT_EQ(1, CConfigure_IP::GetUsbLoadRequest());
    EXPECT_EQ(IDC_NAV_SERIAL_PORT, CFinder::GetSelectedButton());
}

// 300 directories take longer to list than the watchdog waits: the listing's
// end comes when the connect has already been reported failed, and must not
// end the next connect's progress dialog.
TEST_F(ArchivePageTest, ALateListingLeavesTheNextConnectWaitingForItsOwn)
{
    FtpLab slow("listdelay 6");
    FtpLab next("listdelay 1");
    slow.Root().Write("DATA/slow.DBF", Pattern(10, 30));
    next.Root().Write("DATA/next.DBF", Pattern(10, 31));
    ArchivePage::SelectDevice(slow.Address());
    ArchivePage::Login(FtpLab::kUser, FtpLab::kPassword, std::to_string(slow.Port()));
    ArchivePage::Connect();
    EXPECT_EQ(Texts{Text(IDS_FAILED_TO_CONNECT)}, ArchivePage::Messages());
    // The first connect is reported failed, but its listing still arrives later and fills the
    // tree.
    EXPECT_EQ("slow.DBF", ArchivePage::Tree(IDC_DEVICE_TREE));

    ArchivePage::ForgetMessages();
    ArchivePage::Login(FtpLab::kUser, FtpLab::kPassword, std::to_string(next.Port()));
    const size_t nDialogs = ArchivePage::Host().Dialogs().size();
    ArchivePage::Press(IDC_ARCHIVE_CONNECT);
    ASSERT_TRUE(PumpUntil([&] {
        // The wait ends either when a new dialog appears or when connecting ends, so a missing
        // dialog fails at the next check rather than timing out.
        return ArchivePage::Host().Dialogs().size() > nDialogs || !CArchive_Load::IsConnecting();
    }, 30000));
    EXPECT_LT(nDialogs, ArchivePage::Host().Dialogs().size()) << "no progress dialog came up";
    ASSERT_TRUE(PumpUntil([] { return ArchivePage::IsVisible(IDC_ARCHIVE_CONNECT); }, 30000));
    // The controls come back with the listing, not before it.
    EXPECT_EQ("next.DBF", ArchivePage::Tree(IDC_DEVICE_TREE));
    // The second connect must end without a failure, even though the earlier listing's end arrived
    // after its own connect had already failed.
    ASSERT_TRUE(PumpUntil([] { return !CArchive_Load::IsConnecting(); }, 30000));
    EXPECT_EQ(Texts(), ArchivePage::Messages());
}

// Windows drops trailing dots and spaces and does not tell letter case apart:
// these four would all be written to one file. WinInet under Wine already
// reads "a.DBF " as "a.DBF", which then stands twice in the tree.
TEST_F(ArchivePageTest, NamesWindowsWouldFoldIntoOneFileAreSkippedAndListed)
{
    FtpLab lab;
    const char* const kNames[] = {"A.DBF", "a.DBF", "a.DBF.", "a.DBF "};
    for (unsigned i = 0; i < 4; ++i)
        lab.WriteRaw(std::string("DATA/") + kNames[i], Pattern(100, 32 + i));
    ArchivePage::ConnectTo(lab);
    TempFolder destination;
    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    ArchivePage::SetDestination(destination.Path());
    ArchivePage::Download();

    // The one written is the first of them in the tree, where sorting leaves
    // the order of names equal but for letter case open.
    const std::vector<std::string> files = destination.Files();
    ASSERT_EQ(1u, files.size());
    ASSERT_TRUE(files[0] == kNames[0] || files[0] == kNames[1]) << files[0];
    // Sorting may put either case-variant first, so the test accepts whichever one was written and
    // checks its bytes.
    const unsigned nWritten = files[0] == kNames[0] ? 0 : 1;
    EXPECT_EQ(Pattern(100, 32 + nWritten), destination.Read(files[0]));
    EXPECT_EQ((Texts{Text(IDS_DOWNLOADING_FILES), files[0] + Text(IDS_FILE_LOADED)}), ArchivePage::ProgressLines());

    // The listed names are compared without trailing spaces, since the server-side name "a.DBF "
    // can come back as "a.DBF".
    const auto withoutTrailingSpace = [](std::string strName) {
        strName.erase(strName.find_last_not_of(' ') + 1);
        return strName;
    };
    std::multiset<std::string> expected;
    for (unsigned i = 0; i < 4; ++i) {
        if (i != nWritten)
            expected.insert(withoutTrailingSpace(kNames[i]));
    }
    const Texts texts = ArchivePage::Messages();
    ASSERT_EQ(1u, texts.size());
    std::istringstream lines(texts[0]);
    std::string strLine;
    std::getline(lines, strLine);
    EXPECT_EQ(Text(IDS_FILES_NOT_COPIED), strLine);
    std::multiset<std::string> listed;
    while (std::getline(lines, strLine))
        listed.insert(withoutTrailingSpace(strLine));
    // All names except the written one are listed, and a duplicate is counted as often as it
    // appears.
    EXPECT_EQ(expected, listed);
}

// A second click on "Download" before the first run's worker has hidden it.
TEST_F(ArchivePageTest, ASecondDownloadPressWhileOneRunsDoesNothing)
{
    FtpLab lab;
    lab.Root().Write("DATA/a.DBF", Pattern(100, 36));
    lab.Root().Write("DATA/b.DBF", Pattern(100, 37));
    ArchivePage::ConnectTo(lab);
    TempFolder destination;
    ArchivePage::SetDestination(destination.Path());
    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    ASSERT_TRUE(ArchivePage::SelectTreeItem(IDC_DOWNLOAD_TREE, "b.DBF"));
    ArchivePage::Press(IDC_ARCHIVE_REMOVE);
    // The worker waits for this thread to hide the page: nothing of it has run yet.
    ArchivePage::Press(IDC_ARCHIVE_DOWNLOAD);
    // The first run is still marked as downloading, so the second press arrives while the first
    // run is under way.
    ASSERT_TRUE(CArchive_Load::IsDownloading());
    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    ASSERT_TRUE(ArchivePage::SelectTreeItem(IDC_DOWNLOAD_TREE, "a.DBF"));
    ArchivePage::Press(IDC_ARCHIVE_REMOVE);
    ArchivePage::Press(IDC_ARCHIVE_DOWNLOAD);
    ASSERT_TRUE(PumpUntil([] { return !CArchive_Load::IsDownloading(); }, 30000));
    EXPECT_EQ(Texts(), ArchivePage::Messages());
    // Only a.DBF is written. The second press is ignored, and the first run uses the tree as it
    // stood when Download was first pressed.
    EXPECT_EQ(std::vector<std::string>{"a.DBF"}, destination.Files());
    EXPECT_EQ((Texts{Text(IDS_DOWNLOADING_FILES), "a.DBF" + Text(IDS_FILE_LOADED)}), ArchivePage::ProgressLines());
}

} // namespace
