/*
 * Exercises the FTP client classes against a lab server started by FtpLab: listing, reading in
 * small chunks, thrown failures, removal, and how a dropped connection differs from an aborted
 * transfer. Each test writes its files under the lab's root, opens a session and a connection
 * through Connect, and changes to a directory before it lists or opens anything. Switches passed
 * to FtpLab make the server refuse or cut off.
 */
#include "support/FtpLab.h"
#include "platform/mfc/CFtpConnection.h"
#include "platform/mfc/CFtpFileFind.h"
#include "platform/mfc/CInternetException.h"
#include "platform/mfc/CInternetFile.h"
#include "platform/mfc/CInternetSession.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <set>

namespace {

std::unique_ptr<CFtpConnection> Connect(CInternetSession& session, const FtpLab& lab,
                                        const char* pszPassword = FtpLab::kPassword)
{
    return std::unique_ptr<CFtpConnection>(session.GetFtpConnection(
        FtpLab::kAddress, FtpLab::kUser, pszPassword, static_cast<INTERNET_PORT>(lab.Port()), TRUE));
}

std::set<std::string> List(CFtpConnection& connection)
{
    std::set<std::string> names;
    CFtpFileFind finder(&connection);
    // FindNextFile must be called before the first entry is read. When it returns FALSE, the entry
    // it moved to is still valid, so the insert after the call also takes the last name.
    BOOL bMore = finder.FindFile("*");
    while (bMore) {
        bMore = finder.FindNextFile();
        names.insert(finder.GetFileName().GetString());
    }
    return names;
}

Bytes ReadAll(CFtpConnection& connection, const char* pszName, UINT nChunk)
{
    std::unique_ptr<CInternetFile> file(connection.OpenFile(pszName));
    Bytes bytes;
    std::vector<BYTE> chunk(nChunk);
    for (;;) {
        const UINT nRead = file->Read(chunk.data(), nChunk);
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + nRead);
        // A read shorter than the chunk is taken as the end, and the next read must then give 0.
        // For example, 300007 bytes in chunks of 25 give 12000 full reads and then one of 7.
        if (nRead < nChunk) {
            EXPECT_EQ(0u, file->Read(chunk.data(), nChunk)) << "a short read is the end";
            break;
        }
    }
    return bytes;
}

DWORD ErrorOf(void (*pfnAction)(const FtpLab&), const FtpLab& lab)
{
    try {
        pfnAction(lab);
    } catch (CInternetException* pException) {
        const DWORD dwError = pException->m_dwError;
        pException->Delete();
        return dwError;
    }
    return 0;
}

TEST(FtpClasses, ListsTheWorkingDirectoryFreshEachTime)
{
    FtpLab lab;
    lab.Root().Write("DATA/201503/00000001.DBF", Pattern(10, 1));
    lab.Root().Write("DATA/readme.txt", Pattern(3, 2));
    std::filesystem::create_directories(lab.Root().At("DATA/empty"));
    CInternetSession session;
    auto connection = Connect(session, lab);
    ASSERT_TRUE(connection->SetCurrentDirectory("/DATA/"));
    EXPECT_EQ((std::set<std::string>{"201503", "empty", "readme.txt"}), List(*connection));

    // The second listing must show this file, so a listing cannot be reused from before the write.
    lab.Root().Write("DATA/later.txt", Pattern(3, 3));
    EXPECT_EQ((std::set<std::string>{"201503", "empty", "later.txt", "readme.txt"}), List(*connection));

    // Relative to /DATA/, where the connection already stands.
    ASSERT_TRUE(connection->SetCurrentDirectory("201503"));
    EXPECT_EQ(std::set<std::string>{"00000001.DBF"}, List(*connection));
    ASSERT_TRUE(connection->SetCurrentDirectory("/DATA/empty"));
    CFtpFileFind finder(connection.get());
    EXPECT_FALSE(finder.FindFile("*"));
    // Changing into a file must fail.
    EXPECT_FALSE(connection->SetCurrentDirectory("/DATA/readme.txt"));
}

TEST(FtpClasses, SmallReadsGiveTheFileByteForByte)
{
    FtpLab lab;
    const Bytes large = Pattern(300007, 4);
    lab.Root().Write("DATA/large.DBF", large);
    lab.Root().Write("DATA/zero.DBF", Bytes());
    CInternetSession session;
    auto connection = Connect(session, lab);
    ASSERT_TRUE(connection->SetCurrentDirectory("/DATA/"));
    EXPECT_EQ(large, ReadAll(*connection, "large.DBF", 25));
    EXPECT_EQ(large, ReadAll(*connection, "large.DBF", 100));
    EXPECT_EQ(Bytes(), ReadAll(*connection, "zero.DBF", 25));
}

TEST(FtpClasses, FailuresAreThrown)
{
    FtpLab lab;
    FtpLab refusing("refuselogin");
    lab.Root().Write("DATA/a.txt", Pattern(3, 5));
    // The lambdas capture nothing, because ErrorOf takes a plain function pointer.
    EXPECT_NE(0u, ErrorOf([](const FtpLab& l) { CInternetSession s; Connect(s, l, "wrong"); }, lab));
    EXPECT_NE(0u, ErrorOf([](const FtpLab& l) { CInternetSession s; Connect(s, l); }, refusing));
    EXPECT_NE(0u, ErrorOf([](const FtpLab& l) {
        CInternetSession s;
        auto connection = Connect(s, l);
        connection->SetCurrentDirectory("/DATA/");
        std::unique_ptr<CInternetFile> file(connection->OpenFile("missing.txt"));
    }, lab));
    // With the right login nothing may be thrown, which shows that the nonzero codes above come
    // from real failures.
    EXPECT_EQ(0u, ErrorOf([](const FtpLab& l) { CInternetSession s; Connect(s, l); }, lab));
}

TEST(FtpClasses, RemovesFilesAndDirectoriesUnlessRefused)
{
    for (const char* pszSwitches : {"", "refusedelete"}) {
        FtpLab lab(pszSwitches);
        // Only the server started with no switches allows removals. With refusedelete, both the
        // file and its directory must remain.
        const bool bAllowed = *pszSwitches == '\0';
        lab.Root().Write("DATA/201503/a.DBF", Pattern(3, 6));
        CInternetSession session;
        auto connection = Connect(session, lab);
        ASSERT_TRUE(connection->SetCurrentDirectory("/DATA/201503"));
        // !! turns the BOOL results into 0 or 1 so they can be compared with a bool.
        EXPECT_EQ(bAllowed, !!connection->Remove("a.DBF")) << pszSwitches;
        EXPECT_EQ(bAllowed, !!connection->RemoveDirectory("/DATA/201503")) << pszSwitches;
        EXPECT_EQ(!bAllowed, lab.Root().Exists("DATA/201503")) << pszSwitches;
    }
}

TEST(FtpClasses, ADroppedConnectionEndsTheFileEarlyAndTheConnectionFails)
{
    FtpLab lab("dropafter 5000");
    lab.Root().Write("DATA/cut.DBF", Pattern(20000, 7));
    CInternetSession session;
    auto connection = Connect(session, lab);
    ASSERT_TRUE(connection->SetCurrentDirectory("/DATA/"));
    Bytes bytes;
    try {
        // bytes is assigned only if ReadAll returns, so the 5000 bytes must come back as a normal
        // end of reading, not through the exception.
        bytes = ReadAll(*connection, "cut.DBF", 25);
    } catch (CInternetException* pException) {
        pException->Delete();
    }
    EXPECT_EQ(5000u, bytes.size());
    CString strDirectory;
    // After the drop, the connection itself no longer answers.
    EXPECT_FALSE(connection->GetCurrentDirectory(strDirectory));
}

// A server that gives up on a transfer but keeps the session: the reads end as
// at the end of the file, and only the close, which takes the server's reply,
// tells. The listing's size is the other witness.
TEST(FtpClasses, AnAbortedTransferReadsAsTheEndButItsCloseFails)
{
    const struct
    {
        const char* pszSwitches;
        size_t nReceived;
        DWORD dwCloseError;
    } cases[] = {
        {"", 20000, 0},
        {"abortafter 5000", 5000, ERROR_INTERNET_EXTENDED_ERROR},
    };
    for (const auto& c : cases) {
        FtpLab lab(c.pszSwitches);
        lab.Root().Write("DATA/cut.DBF", Pattern(20000, 8));
        CInternetSession session;
        auto connection = Connect(session, lab);
        ASSERT_TRUE(connection->SetCurrentDirectory("/DATA/"));
        {
            CFtpFileFind finder(connection.get());
            ASSERT_TRUE(finder.FindFile("*"));
            finder.FindNextFile();
            EXPECT_EQ(20000u, finder.GetLength());
        }
        std::unique_ptr<CInternetFile> file(connection->OpenFile("cut.DBF"));
        std::vector<BYTE> chunk(100);
        size_t nReceived = 0;
        // Reads until a read gives 0, so all of a cut transfer's bytes are counted.
        while (const UINT nRead = file->Read(chunk.data(), 100))
            nReceived += nRead;
        EXPECT_EQ(c.nReceived, nReceived) << c.pszSwitches;
        DWORD dwError = 0;
        try {
            // Only the close reports the abort, with ERROR_INTERNET_EXTENDED_ERROR; after a full
            // transfer the close throws nothing.
            file->Close();
        } catch (CInternetException* pException) {
            dwError = pException->m_dwError;
            pException->Delete();
        }
        EXPECT_EQ(c.dwCloseError, dwError) << c.pszSwitches;
        CString strDirectory;
        // Unlike after a dropped connection, the session is still usable after an aborted
        // transfer.
        EXPECT_TRUE(connection->GetCurrentDirectory(strDirectory)) << c.pszSwitches;
    }
}

} // namespace
