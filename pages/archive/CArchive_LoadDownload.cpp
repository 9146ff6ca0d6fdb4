#include <winsock2.h>
#include "pages/archive/ArchiveNames.h"
#include "pages/archive/ArchivePageState.h"
#include "pages/archive/CArchiveProgress.h"
#include "pages/archive/CArchive_Load.h"
#include "pages/archive/CFetchedFiles.h"
#include "pages/archive/CLocalFileWriter.h"
#include "pages/ip/CConfigure_IP.h"
#include "pages/serial/CConfigure_Network.h"
#include "pages/device_list/CFinder.h"
#include "platform/mfc/AfxInternetReply.h"
#include "platform/mfc/CInternetException.h"
#include "platform/mfc/CInternetFile.h"
#include "platform/mfc/CWinThread.h"
#include "res/resource.h"
#include "widgets/CommMode.h"
#include "widgets/CFolderDialog.h"
#include <chrono>
#include <map>
#include <memory>
#include <string>

using namespace archive_page;

namespace archive_page {

std::vector<DownloadEntry> g_downloadList;
ListedSizes g_downloadSizes;
CString g_strDownloadDestination;

} // namespace archive_page

namespace {

// Window-less objects that only call those pages' setters. Built with the
// program's other static objects: the constructors set their pages' shared
// state to its start values, which must not happen once the user has chosen
// a device, a port or a page.
CConfigure_IP g_ipPage;
CConfigure_Network g_serialPage;
CFinder g_finder;

const UINT kChunk = 100;
const int kTransferComplete = 226;
const int kFileActionDone = 250;
const long long kProgressFrameMs = 40;
const CArchiveProgress::Steps kDirectoryFileSteps = {2500, 14, TRUE};
const CArchiveProgress::Steps kRootFileSteps = {2500, 0, FALSE};

BOOL IsCompletionReply(int nCode)
{
    return nCode == kTransferComplete || nCode == kFileActionDone;
}

// One run of the download into separate files; a non-empty result is the
// message it ends with.
class SeparateDownload
{
public:
    CString Run();

private:
    CString CopyFile(CFtpConnection& connection, const CString& strDirectory, const CString& strName,
                     const CString& strFolder, const CArchiveProgress::Steps& steps);
    BOOL MayWrite(const CString& strRemotePath, const CString& strLocalPath);

    CArchiveProgress m_progress;
    CFetchedFiles m_files;
    // Local paths written in this run, by the name Windows knows them by.
    std::map<std::wstring, CString> m_written;
};

CString SeparateDownload::Run()
{
    CString strDestination;
    const CString strRefusal = BeginDownloadRun(m_progress, strDestination);
    if (!strRefusal.IsEmpty())
        return strRefusal;
    CFtpConnection* pConnection = g_pFtpConnection.load();
    for (const DownloadEntry& entry : g_downloadList) {
        // Without a connection there is nothing to download from: as for any lost connection.
        if (pConnection == nullptr || !pConnection->SetCurrentDirectory(kArchiveRoot))
            return ArchiveMessage(IDS_FAILED_TO_CONNECT);
        if (entry.files.empty()) {
            const CString strMessage = CopyFile(*pConnection, CString(), entry.strName, strDestination, kRootFileSteps);
            if (!strMessage.IsEmpty())
                return strMessage;
            continue;
        }
        if (!pConnection->SetCurrentDirectory(CString(kArchiveRoot) + entry.strName))
            return ArchiveMessage(IDS_FAILED_TO_CONNECT);
        const CString strFolderName = LocalFolderName(entry.strName);
        // A folder name that would lead out of the destination takes none of its files with it.
        if (!IsSafeLocalFolder(strFolderName)) {
            for (const CString& strFile : entry.files)
                m_files.PassOver(ArchivePath(entry.strName, strFile));
            continue;
        }
        const CString strFolder = strDestination + "\\" + strFolderName;
        if (!::CreateDirectoryA(strFolder, nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
            return ArchiveMessage(IDS_FAILED_TO_CONNECT);
        for (const CString& strFile : entry.files) {
            const CString strMessage = CopyFile(*pConnection, entry.strName, strFile, strFolder, kDirectoryFileSteps);
            if (!strMessage.IsEmpty())
                return strMessage;
        }
    }
    return m_files.EndMessage();
}

// A file is written under its own name and replaces no other file of this run.
// The same local path again replaces the file, as for two directories that
// share a folder; one that is another file of this run for Windows only
// because letter case is not told apart is refused, and so is a device file
// fetched already.
BOOL SeparateDownload::MayWrite(const CString& strRemotePath, const CString& strLocalPath)
{
    if (!m_files.IsFirstFetch(strRemotePath))
        return FALSE;
    const auto place = m_written.emplace(FileSystemKey(strLocalPath), strLocalPath);
    return place.second || place.first->second == strLocalPath;
}

CString SeparateDownload::CopyFile(CFtpConnection& connection, const CString& strDirectory, const CString& strName,
                                   const CString& strFolder, const CArchiveProgress::Steps& steps)
{
    const CString strRemotePath = ArchivePath(strDirectory, strName);
    const CString strPath = strFolder + "\\" + strName;
    if (!IsSafeLocalName(strName) || !MayWrite(strRemotePath, strPath)) {
        m_files.PassOver(strRemotePath);
        return CString();
    }
    std::unique_ptr<CInternetFile> remote;
    try {
        remote.reset(connection.OpenFile(strName, GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 1));
    } catch (CInternetException* pException) {
        pException->Delete();
        return ArchiveMessage(IDS_FAILED_TO_CONNECT);
    }
    m_progress.BeginFile(strName, steps);
    CLocalFileWriter local(::CreateFileA(strPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    // A file that cannot be made would leave the download looking complete without it.
    if (!local.IsOpen())
        return ArchiveMessage(IDS_CANNOT_WRITE_FILE, strPath);
    BYTE abyChunk[kChunk];
    ULONGLONG nReceived = 0;
    UINT nRead = 0;
    do {
        try {
            nRead = remote->Read(abyChunk, kChunk);
        } catch (CInternetException* pException) {
            pException->Delete();
            return ArchiveMessage(IDS_FAILED_TO_CONNECT, strName);
        }
        if (g_bStopLoading == 1) {
            g_bStopLoading = 0;
            return ArchiveMessage(IDS_LOADING_STOPPED);
        }
        if (nRead > 0 && !local.Write(abyChunk, nRead))
            return ArchiveMessage(IDS_CANNOT_WRITE_FILE, strPath);
        nReceived += nRead;
        m_progress.CountRead();
    } while (nRead > 0);
    if (!EndTransfer(connection, *remote, nReceived, strRemotePath))
        return ArchiveMessage(IDS_FAILED_TO_CONNECT, strName);
    if (!local.Close())
        return ArchiveMessage(IDS_CANNOT_WRITE_FILE, strPath);
    m_progress.EndFile();
    return CString();
}

UINT ArchiveDownloadThreadProc(LPVOID)
{
    if (!IsMainWindowAlive()) {
        g_bDownloading = 0;
        return 0;
    }
    CString strMessage = SeparateDownload().Run();
    return EndDownloadRun(strMessage);
}

} // namespace

CString archive_page::BeginDownloadRun(CArchiveProgress& progress, CString& strDestination)
{
    g_pArchivePage->HideControls();
    progress.Start();
    g_pArchivePage->EnableOtherPages(FALSE);
    strDestination = g_strDownloadDestination;
    if (strDestination.IsEmpty())
        return ArchiveMessage(IDS_PATH_NOT_SELECTED);
    if (g_downloadList.empty())
        return ArchiveMessage(IDS_FILES_NOT_SELECTED);
    return CString();
}

UINT archive_page::EndDownloadRun(const CString& strMessage)
{
    // A program that is closing has no page to bring back.
    if (!IsMainWindowAlive()) {
        g_bDownloading = 0;
        return 0;
    }
    // The list keeps the run's last lines, shown or not.
    CArchiveProgress::ShowNow();
    g_pArchivePage->RestoreControls();
    g_pProgressList->ShowWindow(SW_HIDE);
    g_pArchivePage->EnableOtherPages(TRUE);
    if (!strMessage.IsEmpty())
        AfxMessageBox(strMessage, MB_OK);
    g_bDownloading = 0;
    return 0;
}

CString archive_page::ArchiveMessage(UINT nId, const CString& strName)
{
    CString strText;
    strText.LoadString(nId);
    return strName.IsEmpty() ? strText : strText + "    " + strName;
}

BOOL archive_page::EndTransfer(CFtpConnection& connection, CInternetFile& remote, ULONGLONG nReceived,
                               const CString& strPath)
{
    try {
        remote.Close();
    } catch (CInternetException* pException) {
        pException->Delete();
        return FALSE;
    }
    // A session lost during the file ends the reads as the file's end does,
    // and no reply comes at all. When WinInet keeps the reply to itself, a
    // session that still answers has taken it.
    if (!IsCompletionReply(AfxGetLastInternetReplyCode())) {
        CString strDirectory;
        if (!connection.GetCurrentDirectory(strDirectory))
            return FALSE;
    }
    // More than announced is a file the device has written to since the listing.
    const auto listed = g_downloadSizes.find(strPath.str());
    return listed == g_downloadSizes.end() || nReceived >= listed->second;
}

void CArchive_Load::ChooseDestination()
{
    CFolderDialog dialog(nullptr, nullptr, this, BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE);
    if (dialog.DoModal() != IDOK)
        return;
    SetDestinationCell(dialog.GetFolderPath(), 0, 0, 0);
    g_pDestinationGrid->RedrawWindow();
}

// Lines that change faster than a film's 25 pictures a second are shown
// together, 40 ms after the last showing: the eye sees the same progress, and
// the list's drawing (under Wine, through the same server as the transfer)
// leaves the download its pace.
LRESULT CArchive_Load::OnShowProgress(WPARAM, LPARAM)
{
    static std::chrono::steady_clock::time_point s_tShown;
    const auto tNow = std::chrono::steady_clock::now();
    const auto nSince = std::chrono::duration_cast<std::chrono::milliseconds>(tNow - s_tShown).count();
    KillTimer(kProgressTimer);
    if (nSince >= 0 && nSince < kProgressFrameMs) {
        SetTimer(kProgressTimer, static_cast<UINT>(kProgressFrameMs - nSince), nullptr);
        return 0;
    }
    CArchiveProgress::ShowLatest();
    s_tShown = std::chrono::steady_clock::now();
    return 0;
}

void CArchive_Load::StopLoading()
{
    g_bStopLoading = 1;
}

void archive_page::PrepareDownload()
{
    g_downloadList = TakeDownloadList();
    g_downloadSizes = g_listedSizes;
    g_strDownloadDestination = g_pDestinationGrid->GetItemText(0, 0);
    g_bStopLoading = 0;
    g_bDownloading = 1;
}

void CArchive_Load::StartDownloadThread()
{
    PrepareDownload();
    AfxBeginThread(ArchiveDownloadThreadProc, nullptr);
}

void CArchive_Load::EnableOtherPages(BOOL bEnable)
{
    ShowPageButtons(bEnable);
    g_serialPage.SetTcpLoadRequest(bEnable);
    g_serialPage.ShowButtons(bEnable != FALSE);
    g_ipPage.SetTcpLoadRequest(bEnable);
    g_ipPage.ShowButtons(bEnable != FALSE);
    g_finder.ShowRefreshButton(bEnable != FALSE);
    g_pCopyingNotice->ShowWindow(bEnable ? SW_HIDE : SW_SHOW);
}
