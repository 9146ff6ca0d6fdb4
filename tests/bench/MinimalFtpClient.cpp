// The least a program can do to fetch an archive through WinInet: the
// yardstick that scripts/bench-archive measures the archive page against.
// Fetches the files of a list ("directory/name" lines, or "name" for a file
// directly in the root folder) over one passive FTP connection, changing
// directory as the page does, into files of one local folder. Prints the
// seconds from the first directory change to the last file closed.
#include <windows.h>
#include <wininet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kRoot = "/DATA/";

bool FetchFile(HINTERNET hConnection, const std::string& strName, const std::string& strLocal)
{
    HINTERNET hRemote = FtpOpenFileA(hConnection, strName.c_str(), GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 1);
    if (hRemote == nullptr)
        return false;
    HANDLE hLocal = CreateFileA(strLocal.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    bool bOk = hLocal != INVALID_HANDLE_VALUE;
    static char s_buffer[64 * 1024];
    DWORD dwRead = 0;
    while (bOk && InternetReadFile(hRemote, s_buffer, sizeof(s_buffer), &dwRead) && dwRead > 0) {
        DWORD dwWritten = 0;
        bOk = WriteFile(hLocal, s_buffer, dwRead, &dwWritten, nullptr) && dwWritten == dwRead;
    }
    if (hLocal != INVALID_HANDLE_VALUE)
        CloseHandle(hLocal);
    return InternetCloseHandle(hRemote) && bOk;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: minimal_ftp_client ADDRESS PORT USER:PASSWORD LIST FOLDER\n");
        return 2;
    }
    const std::string strLogin = argv[3];
    const std::string strUser = strLogin.substr(0, strLogin.find(':'));
    const std::string strPassword = strLogin.substr(strLogin.find(':') + 1);
    std::vector<std::string> paths;
    std::ifstream list(argv[4]);
    for (std::string strLine; std::getline(list, strLine);)
        if (!strLine.empty())
            paths.push_back(strLine);
    const std::string strFolder = argv[5];

    HINTERNET hSession = InternetOpenA("minimal", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    HINTERNET hConnection =
        InternetConnectA(hSession, argv[1], static_cast<INTERNET_PORT>(std::atoi(argv[2])), strUser.c_str(),
                         strPassword.c_str(), INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 1);
    if (hConnection == nullptr) {
        std::fprintf(stderr, "minimal_ftp_client: no connection (%lu)\n", GetLastError());
        return 1;
    }
    const auto tStart = std::chrono::steady_clock::now();
    std::string strDirectory = "-";
    int nFile = 0;
    for (const std::string& strPath : paths) {
        const size_t nSlash = strPath.find('/');
        const std::string strWanted = nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash);
        if (strWanted != strDirectory) {
            strDirectory = strWanted;
            if (!FtpSetCurrentDirectoryA(hConnection, (kRoot + strDirectory).c_str())) {
                std::fprintf(stderr, "minimal_ftp_client: no directory %s\n", strDirectory.c_str());
                return 1;
            }
        }
        const std::string strName = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
        if (!FetchFile(hConnection, strName, strFolder + "\\" + std::to_string(nFile++))) {
            std::fprintf(stderr, "minimal_ftp_client: %s not fetched\n", strPath.c_str());
            return 1;
        }
    }
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
    InternetCloseHandle(hConnection);
    InternetCloseHandle(hSession);
    std::printf("%.3f\n", dSeconds);
    return 0;
}
