/*
 * Writes merged DBF bytes to a real file through CLocalFileWriter and checks how the writer fails.
 * WriterSink hands the merge's Write and StepBack calls to the writer, so the merge in the first
 * test goes straight to disk. The file is read back only after Close.
 */
#include <winsock2.h>
#include "pages/archive/CDbfMerge.h"
#include "pages/archive/CLocalFileWriter.h"
#include "support/DbfLayout.h"
#include "support/FtpLab.h"
#include <gtest/gtest.h>

namespace {

class WriterSink : public CDbfSink
{
public:
    explicit WriterSink(CLocalFileWriter& writer) : m_writer(writer) {}
    BOOL Write(const BYTE* pData, UINT nCount) override { return m_writer.Write(pData, nCount); }
    BOOL StepBack() override { return m_writer.StepBack(); }

private:
    CLocalFileWriter& m_writer;
};

HANDLE CreateFor(const std::string& strPath, DWORD dwAccess)
{
    // CREATE_ALWAYS starts from an empty file whether or not one already exists.
    return ::CreateFileA(strPath.c_str(), dwAccess, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Files long enough that end markers fall on both sides of the writer's own
// flushes, so that a step back meets bytes already on the disk.
TEST(LocalFileWriter, MergedBytesReachTheFileAsTheLayoutSays)
{
    TempFolder folder;
    const Bytes templ = Pattern(1010, 1);
    std::vector<Bytes> files;
    for (size_t nLength : {262176u, 1076u, 524301u, 1049u, 300000u, 1051u}) {
        // Each file's pattern is seeded by its length, and its last byte is set to the 0x1A
        // marker.
        Bytes file = Pattern(nLength, static_cast<unsigned>(nLength));
        file.back() = 0x1A;
        files.push_back(file);
    }
    {
        // Opened for reading and writing. The writer is closed within this scope, before the file
        // is read back.
        CLocalFileWriter writer(CreateFor(folder.At("merged.DBF"), GENERIC_READ | GENERIC_WRITE));
        WriterSink sink(writer);
        CDbfMerge merge(sink);
        for (size_t i = 0; i <= templ.size(); i += 10) {
            const UINT n = static_cast<UINT>(std::min<size_t>(10, templ.size() - i));
            ASSERT_TRUE(merge.TakeTemplateRead(templ.data() + i, n));
            if (n == 0)
                break;
        }
        for (const Bytes& file : files) {
            merge.BeginFile();
            for (size_t i = 0;;) {
                const UINT n = static_cast<UINT>(std::min<size_t>(25, file.size() - i));
                ASSERT_TRUE(merge.TakeFileRead(file.data() + i, n));
                i += n;
                if (n == 0)
                    break;
            }
            merge.EndFile();
        }
        ASSERT_TRUE(writer.Close());
    }
    EXPECT_EQ(ExpectedMerge(templ, files), folder.Read("merged.DBF"));
}

TEST(LocalFileWriter, AFileThatRefusesBytesFailsAtTheLatestWhenClosed)
{
    TempFolder folder;
    folder.Write("readonly.DBF", Bytes());
    // Opened for reading only, so the bytes the writer holds cannot reach the disk.
    CLocalFileWriter writer(::CreateFileA(folder.At("readonly.DBF").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const Bytes bytes = Pattern(100, 2);
    EXPECT_TRUE(writer.Write(bytes.data(), 100));   // held, not yet written
    // Close must report that the 100 held bytes could not be written, and the writer then refuses
    // further writes.
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(writer.Write(bytes.data(), 100));

    // A writer given INVALID_HANDLE_VALUE is not open and refuses a write.
    CLocalFileWriter none(INVALID_HANDLE_VALUE);
    EXPECT_FALSE(none.IsOpen());
    EXPECT_FALSE(none.Write(bytes.data(), 100));
}

} // namespace
