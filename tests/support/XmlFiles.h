#pragma once
#include <string>
#include <vector>
#include <windows.h>

// XML files written into a folder of the test's own, under the prefix's temp folder.
class XmlFiles
{
public:
    XmlFiles()
    {
        // Named after the process: the test cases run as processes side by side.
        char szTemp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, szTemp);
        static int s_nFolders = 0;
        m_strFolder = std::string(szTemp) + "kt47xml-" + std::to_string(::GetCurrentProcessId()) + "-"
            + std::to_string(s_nFolders++);
        ::CreateDirectoryA(m_strFolder.c_str(), nullptr);
    }
    ~XmlFiles()
    {
        for (const std::string& strPath : m_paths)
            ::DeleteFileA(strPath.c_str());
        ::RemoveDirectoryA(m_strFolder.c_str());
    }
    XmlFiles(const XmlFiles&) = delete;
    XmlFiles& operator=(const XmlFiles&) = delete;

    // The path of a new file holding the bytes.
    std::string Write(const std::string& strBytes)
    {
        const std::string strPath = m_strFolder + "\\" + std::to_string(m_paths.size()) + ".xml";
        HANDLE hFile = ::CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD dwWritten = 0;
        ::WriteFile(hFile, strBytes.data(), static_cast<DWORD>(strBytes.size()), &dwWritten, nullptr);
        ::CloseHandle(hFile);
        m_paths.push_back(strPath);
        return strPath;
    }

    // A well-formed file of exactly nBytes: one element holding blanks.
    std::string WriteSized(size_t nBytes)
    {
        std::string strBytes = "<units>";
        strBytes.resize(nBytes - 8, ' ');
        return Write(strBytes + "</units>");
    }

    std::string Missing() const { return m_strFolder + "\\missing.xml"; }

private:
    std::string m_strFolder;
    std::vector<std::string> m_paths;
};
