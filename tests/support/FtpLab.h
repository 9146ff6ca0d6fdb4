#pragma once
#include "support/LabControl.h"
#include <windows.h>
#include <string>
#include <vector>

#include "support/DbfLayout.h"

// A folder of its own under the temporary folder, removed with the object.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_strPath; }
    // Paths below the folder, with '/' or '\\' between their parts.
    std::string At(const std::string& strRelative) const;
    void Write(const std::string& strRelative, const Bytes& bytes) const;
    Bytes Read(const std::string& strRelative) const;
    bool Exists(const std::string& strRelative) const;
    // Every file below the folder, relative, with '/' between the parts, sorted.
    std::vector<std::string> Files() const;

private:
    std::string m_strPath;
};

// A device's FTP server in the lab, serving a folder that the test fills.
class FtpLab
{
public:
    static constexpr const char* kUser = "kt47";
    static constexpr const char* kPassword = "archive";
    static constexpr const char* kAddress = "198.19.1.50";

    // Switches of the simulator's "ftp" command, e.g. "refuselogin", "dropafter N", "nosizes".
    explicit FtpLab(const std::string& strSwitches = "");
    ~FtpLab();

    TempFolder& Root() { return m_root; }
    // A file written from the server's side: its name may be one Windows refuses.
    void WriteRaw(const std::string& strRelative, const Bytes& bytes);
    int Port() const { return m_nPort; }
    DWORD Address() const;

private:
    TempFolder m_root;
    LabControl m_control;
    std::string m_strId;
    int m_nPort = 0;
};

// Bytes that differ from file to file and from offset to offset.
Bytes Pattern(size_t nLength, unsigned nSeed);
