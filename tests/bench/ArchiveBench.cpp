// One round of scripts/bench-archive: times the archive page's two downloads
// of the lab's archive, into separate files and merged into one file, as the
// user starts them. The script sets the times beside a minimal WinInet client
// and a native client, run in the same rounds. Prints figures only.
#include "support/ArchivePage.h"
#include "res/resource.h"
#include <commctrl.h>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

ULONGLONG FolderBytes(const TempFolder& folder)
{
    ULONGLONG nBytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        if (entry.is_regular_file())
            nBytes += entry.file_size();
    }
    return nBytes;
}

// One download as the user starts it; its time and what it wrote.
double TimeDownload(bool bMerge, const TempFolder& destination)
{
    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    ArchivePage::SetDestination(destination.Path());
    ArchivePage::SetOneFile(bMerge);
    const Clock::time_point tStart = Clock::now();
    ArchivePage::Download(600000);
    return Seconds(Clock::now() - tStart);
}

bool Exists(const std::string& strPath)
{
    return ::GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// For scripts/show-archive: tells when the page shows its listing and when it
// downloads, and goes on when the script has taken its picture ("go1", "go2"
// in the given folder appear).
int Show(const char* pszAddress, const char* pszPort, const std::string& strFolder)
{
    ArchivePage::SelectDevice(inet_addr(pszAddress));
    ArchivePage::Login(FtpLab::kUser, FtpLab::kPassword, pszPort);
    ArchivePage::Connect();
    ArchivePage::Press(IDC_ARCHIVE_SELECT_ALL);
    ArchivePage::SelectTreeItem(IDC_DEVICE_TREE, "201501");
    ::SendMessageA(ArchivePage::Control(IDC_DEVICE_TREE), TVM_EXPAND, TVE_EXPAND,
                   ::SendMessageA(ArchivePage::Control(IDC_DEVICE_TREE), TVM_GETNEXTITEM, TVGN_CARET, 0));
    TempFolder destination;
    ArchivePage::SetDestination(destination.Path());
    std::printf("listed\n");
    std::fflush(stdout);
    PumpUntil([&] { return Exists(strFolder + "\\go1"); }, 60000);
    ArchivePage::Press(IDC_ARCHIVE_DOWNLOAD);
    PumpUntil([] { return ArchivePage::ProgressLines().size() > 3; }, 60000);
    std::printf("downloading\n");
    std::fflush(stdout);
    PumpUntil([&] { return Exists(strFolder + "\\go2"); }, 60000);
    const bool bStillRunning = CArchive_Load::IsDownloading();
    ArchivePage::Page().StopLoading();
    PumpUntil([] { return !CArchive_Load::IsDownloading(); }, 60000);
    std::fprintf(stderr, "bench_archive: %s when the picture was taken\n",
                 bStillRunning ? "downloading" : "no longer downloading");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--show")
        return Show(argv[2], argv[3], argv[4]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_archive ADDRESS PORT\n");
        return 2;
    }
    ArchivePage::SelectDevice(inet_addr(argv[1]));
    ArchivePage::Login(FtpLab::kUser, FtpLab::kPassword, argv[2]);
    ArchivePage::Connect();
    if (!CArchive_Load::IsConnected()) {
        std::fprintf(stderr, "bench_archive: no connection\n");
        return 1;
    }

    TempFolder separate;
    const double dSeparate = TimeDownload(false, separate);
    const ULONGLONG nBytes = FolderBytes(separate);

    TempFolder work;
    work.Write("empty.DBF", Bytes(32, 0x20));
    ::SetCurrentDirectoryA(work.Path().c_str());
    TempFolder merged;
    const double dMerged = TimeDownload(true, merged);

    for (const std::string& strText : ArchivePage::Messages())
        std::fprintf(stderr, "bench_archive: message: %s\n", strText.c_str());
    std::printf("separate %.3f %llu\nmerged %.3f %llu\n", dSeparate, static_cast<unsigned long long>(nBytes),
                dMerged, static_cast<unsigned long long>(FolderBytes(merged)));
    return ArchivePage::Messages().empty() ? 0 : 1;
}
