/*
 * Builds the FTP fixture. TempFolder gives each object a new folder under the temporary folder.
 * FtpLab asks the simulator, over LabControl, to serve that folder as a device's FTP server, and
 * reads back the server's id and port. Files written through Root() reach the server through the
 * shared folder. WriteRaw sends the name and bytes over the control channel instead. Pattern gives
 * repeatable test bytes.
 */
#include "support/FtpLab.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The FTP server reads the folder from the Linux side.
std::string UnixPath(const std::string& strWindowsPath)
{
    using UnixName = char*(CDECL*)(LPCWSTR);
    // The export is looked up at run time; when kernel32 lacks it, the test fails and the path is
    // empty.
    const auto pfnUnixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (pfnUnixName == nullptr) {
        ADD_FAILURE() << "the FTP lab runs under Wine only";
        return std::string();
    }
    // Each char becomes one wide char, so only ASCII paths map as written.
    const std::wstring strWide(strWindowsPath.begin(), strWindowsPath.end());
    char* pszUnix = pfnUnixName(strWide.c_str());
    const std::string strUnix = pszUnix != nullptr ? pszUnix : "";
    ::HeapFree(::GetProcessHeap(), 0, pszUnix);
    return strUnix;
}

} // namespace

TempFolder::TempFolder()
{
    // The counter keeps names apart within one process, and it is atomic so that folders made on
    // several threads still differ.
    static std::atomic<int> s_nCount{0};
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    std::ostringstream name;
    // Process ids repeat from one lab to the next; the time tells the runs apart.
    name << szTemp << "kt47-archive-" << ::GetCurrentProcessId() << "-" << ::GetTickCount() << "-" << s_nCount++;
    m_strPath = name.str();
    // Removes a leftover folder with the same name before creating a new one.
    fs::remove_all(m_strPath);
    fs::create_directories(m_strPath);
}

TempFolder::~TempFolder()
{
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_strPath, error);
}

std::string TempFolder::At(const std::string& strRelative) const
{
    std::string strPath = m_strPath + "\\" + strRelative;
    // Example: At("a/b.dbf") gives Path() + "\a\b.dbf".
    std::replace(strPath.begin(), strPath.end(), '/', '\\');
    return strPath;
}

void TempFolder::Write(const std::string& strRelative, const Bytes& bytes) const
{
    const fs::path path(At(strRelative));
    // Missing parent folders are created, and trunc replaces any existing file.
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes TempFolder::Read(const std::string& strRelative) const
{
    std::ifstream file(At(strRelative), std::ios::binary);
    // A missing file gives empty Bytes, because the stream fails to open.
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool TempFolder::Exists(const std::string& strRelative) const
{
    return fs::exists(At(strRelative));
}

std::vector<std::string> TempFolder::Files() const
{
    std::vector<std::string> files;
    // Paths use '/' through generic_string and are sorted, so results do not depend on the order
    // of the directory walk.
    for (const auto& entry : fs::recursive_directory_iterator(m_strPath)) {
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), m_strPath).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

FtpLab::FtpLab(const std::string& strSwitches)
{
    // One space-separated command; the reply's first word is the server id and the second its
    // port.
    const std::string strReply = m_control.Send("ftp " + std::string(kAddress) + " " + UnixPath(m_root.Path()) + " " +
                                                kUser + " " + kPassword + " " + strSwitches);
    std::istringstream reply(strReply);
    reply >> m_strId >> m_nPort;
    // Send returns "" on failure, which leaves m_nPort at 0.
    if (m_nPort == 0)
        ADD_FAILURE() << "no FTP server in the lab: " << strReply;
}

// The body runs before the members are destroyed, so the server stops before m_control closes its
// socket and m_root removes the folder.
FtpLab::~FtpLab()
{
    // An empty id means no server was started, so there is nothing to stop.
    if (!m_strId.empty())
        m_control.Send("ftpstop " + m_strId);
}

void FtpLab::WriteRaw(const std::string& strRelative, const Bytes& bytes)
{
    // Name and bytes both go as hex, so spaces or names Windows refuses travel as one word each.
    m_control.Send("ftpfile " + m_strId + " " + Hex(strRelative.data(), strRelative.size()) + " " +
                   Hex(bytes.data(), bytes.size()));
}

DWORD FtpLab::Address() const
{
    // In network byte order.
    return inet_addr(kAddress);
}

Bytes Pattern(size_t nLength, unsigned nSeed)
{
    Bytes bytes(nLength);
    // The same length and seed always give the same bytes. Each step multiplies and adds, and each
    // byte is bits 16 to 23 of the new state.
    unsigned nState = nSeed * 2654435761u + 1;
    for (BYTE& by : bytes) {
        nState = nState * 1103515245u + 12345u;
        by = static_cast<BYTE>(nState >> 16);
    }
    return bytes;
}
