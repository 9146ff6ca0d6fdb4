/*
 * Downloads the files of the download list over the shared FTP connection on a worker thread and
 * joins them into one local archive file. MergedDownload::Run opens the template and the output
 * first, runs the template through CopyHeader, then calls AppendFile for each listed file. Both
 * feed their reads to a CDbfMerge, which writes through FileSink into a buffered CLocalFileWriter.
 * The writer, sink and merge are created in that order because each holds a reference to the one
 * before. The first failing step ends the run with its message; otherwise the writer is closed and
 * the files passed over form the final message.
 */
#include "pages/archive/ArchiveNames.h"
#include "pages/archive/ArchivePageState.h"
#include "pages/archive/CArchiveProgress.h"
#include "pages/archive/CArchive_Load.h"
#include "pages/archive/CDbfMerge.h"
#include "pages/archive/CFetchedFiles.h"
#include "pages/archive/CLocalFileWriter.h"
#include "platform/mfc/CFile.h"
#include "platform/mfc/CInternetException.h"
#include "platform/mfc/CInternetFile.h"
#include "platform/mfc/CWinThread.h"
#include "res/resource.h"
#include "widgets/CommMode.h"
#include <memory>

using namespace archive_page;

namespace {

// Progress steps for BeginFile: AppendFile uses the first for a file inside a directory and the
// second for a file directly in the archive root.
const CArchiveProgress::Steps kDirectoryFileSteps = {4500, 10, TRUE};
const CArchiveProgress::Steps kRootFileSteps = {4500, 14, FALSE};

// The merged archive file as the merge rules see it.
class FileSink : public CDbfSink
{
public:
    explicit FileSink(CLocalFileWriter& file) : m_file(file) {}
    BOOL Write(const BYTE* pData, UINT nCount) override { return m_file.Write(pData, nCount); }
    BOOL StepBack() override { return m_file.StepBack(); }

private:
    // Not owned; MergedDownload destroys m_sink before m_merged, so the reference never outlives
    // the writer.
    CLocalFileWriter& m_file;
};

// Read and write sharing lets other handles open the file meanwhile; failure shows through IsOpen
// on the object the handle is given to.
HANDLE OpenShared(const CString& strPath, DWORD dwAccess, DWORD dwCreation)
{
    return ::CreateFileA(strPath, dwAccess, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, dwCreation,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

class MergedDownload
{
public:
    CString Run();

private:
    CString CopyHeader(CFile& templ);
    CString AppendFile(CFtpConnection& connection, const CString& strDirectory, const CString& strName);

    CArchiveProgress m_progress;
    CFetchedFiles m_files;
    std::unique_ptr<CLocalFileWriter> m_merged;
    CString m_strMergedPath;
    std::unique_ptr<CDbfMerge> m_merge;
    std::unique_ptr<FileSink> m_sink;
};

CString MergedDownload::Run()
{
    CString strDestination;
    // A non-empty result means the run may not start; otherwise strDestination holds the target
    // directory.
    const CString strRefusal = BeginDownloadRun(m_progress, strDestination);
    if (!strRefusal.IsEmpty())
        return strRefusal;

    SYSTEMTIME now;
    ::GetLocalTime(&now);
    m_strMergedPath = strDestination + "\\" + MergedFileName(now);
    char szCurrent[MAX_PATH] = "";
    ::GetCurrentDirectoryA(MAX_PATH, szCurrent);
    // The template is looked up in the process's current directory.
    const CString strTemplate = CString(szCurrent) + "\\empty.DBF";
    // Both files are opened before a byte is written: a merge without its header is no archive.
    CFile templ(OpenShared(strTemplate, GENERIC_READ, OPEN_EXISTING));
    if (!templ.IsOpen())
        return ArchiveMessage(IDS_CANNOT_READ_FILE, strTemplate);
    m_merged.reset(new CLocalFileWriter(OpenShared(m_strMergedPath, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS)));
    if (!m_merged->IsOpen())
        return ArchiveMessage(IDS_CANNOT_WRITE_FILE, m_strMergedPath);
    m_sink.reset(new FileSink(*m_merged));
    m_merge.reset(new CDbfMerge(*m_sink));
    CString strMessage = CopyHeader(templ);
    if (!strMessage.IsEmpty())
        return strMessage;

    CFtpConnection* pConnection = g_pFtpConnection.load();
    for (const DownloadEntry& entry : g_downloadList) {
        // Each entry starts again from the archive root, since the previous entry may have left
        // the connection inside a directory; an entry with files is a directory to enter, one
        // without is a file in the root itself.
        if (pConnection == nullptr || !pConnection->SetCurrentDirectory(kArchiveRoot))
            return ArchiveMessage(IDS_FAILED_TO_CONNECT);
        if (!entry.files.empty() && !pConnection->SetCurrentDirectory(CString(kArchiveRoot) + entry.strName))
            return ArchiveMessage(IDS_FAILED_TO_CONNECT);
        if (entry.files.empty())
            strMessage = AppendFile(*pConnection, CString(), entry.strName);
        for (size_t i = 0; i < entry.files.size() && strMessage.IsEmpty(); ++i)
            strMessage = AppendFile(*pConnection, entry.strName, entry.files[i]);
        if (!strMessage.IsEmpty())
            return strMessage;
    }
    // What is still held must reach the disk before the merge counts as done.
    if (!m_merged->Close())
        return ArchiveMessage(IDS_CANNOT_WRITE_FILE, m_strMergedPath);
    return m_files.EndMessage();
}

CString MergedDownload::CopyHeader(CFile& templ)
{
    BYTE abyPiece[CDbfMerge::kTemplateRead];
    UINT nRead = 0;
    do {
        // The final zero-byte read is also handed on, and TakeTemplateRead accepts it without
        // writing; the loop ends there.
        nRead = templ.Read(abyPiece, sizeof(abyPiece));
        if (!m_merge->TakeTemplateRead(abyPiece, nRead))
            return ArchiveMessage(IDS_CANNOT_WRITE_FILE, m_strMergedPath);
    } while (nRead > 0);
    return CString();
}

// strDirectory is empty for a file directly in "/DATA/".
CString MergedDownload::AppendFile(CFtpConnection& connection, const CString& strDirectory, const CString& strName)
{
    const CString strRemotePath = ArchivePath(strDirectory, strName);
    // A path already fetched in this run is only recorded as passed over and gives no error, so
    // the run goes on.
    if (!m_files.IsFirstFetch(strRemotePath)) {
        m_files.PassOver(strRemotePath);
        return CString();
    }
    const BOOL bInDirectory = !strDirectory.IsEmpty();
    m_progress.BeginFile(strName, bInDirectory ? kDirectoryFileSteps : kRootFileSteps);
    std::unique_ptr<CInternetFile> remote;
    try {
        remote.reset(connection.OpenFile(strName, GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 1));
    } catch (CInternetException* pException) {
        pException->Delete();
        return ArchiveMessage(IDS_FAILED_TO_CONNECT, strName);
    }
    m_merge->BeginFile();
    BYTE abyChunk[CDbfMerge::kFileRead];
    ULONGLONG nReceived = 0;
    UINT nRead = 0;
    // The zero-byte read that ends the file is passed on too, because TakeFileRead uses it to
    // decide on the trailing spaces.
    do {
        try {
            nRead = remote->Read(abyChunk, sizeof(abyChunk));
        } catch (CInternetException* pException) {
            pException->Delete();
            return ArchiveMessage(IDS_FAILED_TO_CONNECT, strName);
        }
        if (g_bStopLoading == 1) {
            // Reset so that a later run does not stop at once; a stopped file inside a directory
            // is not named in the message.
            g_bStopLoading = 0;
            return ArchiveMessage(IDS_LOADING_STOPPED, bInDirectory ? CString() : strName);
        }
        nReceived += nRead;
        m_progress.CountRead();
        if (!m_merge->TakeFileRead(abyChunk, nRead))
            return ArchiveMessage(IDS_CANNOT_WRITE_FILE, m_strMergedPath);
    } while (nRead > 0);
    if (!EndTransfer(connection, *remote, nReceived, strRemotePath))
        return ArchiveMessage(IDS_FAILED_TO_CONNECT, strName);
    m_progress.EndFile();
    // Counting the file makes the next one start at the later body offset.
    m_merge->EndFile();
    return CString();
}

UINT ArchiveMergeThreadProc(LPVOID)
{
    // With the main window gone nothing runs; only the downloading flag is cleared.
    if (!IsMainWindowAlive()) {
        g_bDownloading = 0;
        return 0;
    }
    CString strMessage;
    {
        // The merged file is closed before the page comes back.
        MergedDownload merge;
        strMessage = merge.Run();
    }
    return EndDownloadRun(strMessage);
}

} // namespace

void CArchive_Load::StartMergeThread()
{
    // Runs on the calling thread, so whatever it sets is in place before the worker starts.
    PrepareDownload();
    AfxBeginThread(ArchiveMergeThreadProc, nullptr);
}
