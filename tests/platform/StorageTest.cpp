/*
 * Tests the framework's storage types: array element construction and stability, file search with
 * wildcards, and integer and string settings in the registry under HKEY_CURRENT_USER. The replaced
 * global operator new fills every fresh block with a nonzero byte, so a zero read from new storage
 * shows that the code cleared it. Each registry test deletes the tree it wrote.
 */
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/CFileFind.h"
#include "platform/mfc/CProfile.h"
#include "platform/mfc/CStringArray.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWordArray.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

// Fresh memory of this test program is never zero, so that storage nobody
// clears shows up as such.
void* operator new(std::size_t nSize)
{
    // malloc(0) may return null, which would throw here; asking for one byte avoids that.
    void* pBlock = std::malloc(nSize ? nSize : 1);
    if (!pBlock)
        throw std::bad_alloc();
    std::memset(pBlock, 0xCD, nSize);
    return pBlock;
}

void operator delete(void* pBlock) noexcept
{
    std::free(pBlock);
}

// The sized form must free as well, since every block comes from malloc.
void operator delete(void* pBlock, std::size_t) noexcept
{
    std::free(pBlock);
}

namespace {

// Sets one member in its constructor and leaves the other to the storage.
struct Partial
{
    Partial() : nSet(7) {}
    int nSet;
    // The constructor leaves this uninitialised, so its value shows whether the array zeroed the
    // storage.
    int nLeft;
};

TEST(CArray, ElementsStartInZeroedStorageAndNeverMove)
{
    CArray<Partial> items;
    items.SetSize(4);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        EXPECT_EQ(7, items[i].nSet);
        // This is zero although new storage is filled nonzero, so the array must clear its
        // elements before constructing them.
        EXPECT_EQ(0, items[i].nLeft);
    }
    items.SetSize(2);
    const Partial* pFirst = &items[0];
    // Growing from 2 to 500 after shrinking must keep element 0 where it was.
    items.SetSize(500);
    EXPECT_EQ(pFirst, &items[0]);
}

TEST(CArray, WordAndStringArraysKeepOrder)
{
    CWordArray words;
    words.Add(0x0409);
    words.Add(0x0415);
    ASSERT_EQ(2, words.GetSize());
    EXPECT_EQ(0x0409, words[0]);
    EXPECT_EQ(0x0415, words[1]);

    CStringArray texts;
    texts.Add("On");
    texts.Add("Off");
    ASSERT_EQ(2, texts.GetSize());
    EXPECT_STREQ("On", texts[0]);
    EXPECT_STREQ("Off", texts[1]);
}

class TempFolder
{
public:
    TempFolder()
    {
        char szTemp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, szTemp);
        // The process ID in the folder name keeps the folders of separate test processes apart.
        m_strPath.Format("%skt47find%lu\\", szTemp, ::GetCurrentProcessId());
        ::CreateDirectoryA(m_strPath, nullptr);
    }
    ~TempFolder()
    {
        // Only files added through Add are deleted, so RemoveDirectoryA succeeds only if nothing
        // else was put in the folder.
        for (const CString& strFile : m_files)
            ::DeleteFileA(strFile);
        ::RemoveDirectoryA(m_strPath);
    }
    void Add(LPCSTR pszName)
    {
        const CString strFile = m_strPath + pszName;
        HANDLE hFile = ::CreateFileA(strFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ::CloseHandle(hFile);
        m_files.push_back(strFile);
    }
    CString m_strPath;

private:
    std::vector<CString> m_files;
};

TEST(CFileFind, TheLastFileStaysReadable)
{
    // Runs once with one matching file and once with three, each time alongside one file that does
    // not match.
    for (int nFiles : {1, 3}) {
        TempFolder folder;
        const char* names[] = {"ProgPLK.dll", "ProgDEU.dll", "ProgFRA.dll"};
        for (int i = 0; i < nFiles; ++i)
            folder.Add(names[i]);
        folder.Add("Prog.dll");   // does not match ???

        CFileFind finder;
        std::vector<CString> found;
        BOOL bWorking = finder.FindFile(folder.m_strPath + "Prog???.dll");
        while (bWorking) {
            // FindNextFile is called before each read. When it returns FALSE the last match is
            // still current and is collected, so the count equals nFiles.
            bWorking = finder.FindNextFile();
            found.push_back(finder.GetFilePath());
        }
        ASSERT_EQ(static_cast<size_t>(nFiles), found.size());
        for (const CString& strPath : found)
            EXPECT_EQ(0u, strPath.str().find(folder.m_strPath.str())) << strPath.GetString();
    }
}

TEST(CFileFind, NothingFoundIsFalse)
{
    TempFolder folder;
    CFileFind finder;
    EXPECT_FALSE(finder.FindFile(folder.m_strPath + "*.dll"));
    // After a failed FindFile there is nothing to step to.
    EXPECT_FALSE(finder.FindNextFile());
}

TEST(Profile, IntegersRoundTripDirectlyUnderTheApplicationKey)
{
    const char szKey[] = "KT47 Framework Test";
    CWinApp app("ProfileTest");
    // Without SetRegistryKey, reads give the default and writes fail.
    EXPECT_EQ(3u, app.GetProfileInt("", "LanguageId", 3)) << "no registry key yet: defaults";
    EXPECT_FALSE(app.WriteProfileInt("", "LanguageId", 1));

    app.SetRegistryKey(szKey);
    EXPECT_EQ(9u, app.GetProfileInt("", "LanguageId", 9));
    // An empty section writes the value directly under the application's key.
    ASSERT_TRUE(app.WriteProfileInt("", "LanguageId", 0x0415));
    EXPECT_EQ(0x0415u, app.GetProfileInt("", "LanguageId", 0));

    DWORD dwValue = 0;
    DWORD cbValue = sizeof dwValue;
    // The value is a DWORD under Software\<key>\<application name>, with no subkey for the empty
    // section.
    EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, "Software\\KT47 Framework Test\\ProfileTest",
                                            "LanguageId", RRF_RT_REG_DWORD, nullptr, &dwValue, &cbValue));
    EXPECT_EQ(0x0415u, dwValue);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\KT47 Framework Test");
}

// Code running before the application names its key, or with no application
// object at all, reads the settings the application keeps.
TEST(Profile, TheProgramsProfileIsTheApplicationsAlsoWithoutIt)
{
    // A key of its own: the other profile test may run at the same time.
    const char szKey[] = "KT47 Profile Test";
    {
        CWinApp app("ProfileTest");
        // Before SetRegistryKey, the shared profile uses AFX_PROFILE_REGISTRY_KEY and the
        // application's name.
        EXPECT_EQ(CProfile(AFX_PROFILE_REGISTRY_KEY, AfxGetAppName()).KeyPath("Section"),
                  AfxGetProfile().KeyPath("Section")) << "before the application names its key";
        app.SetRegistryKey(szKey);
        ASSERT_TRUE(app.WriteProfileInt("Section", "Number", 47));
        // A write through AfxGetProfile and a read of the application's own write show that both
        // use the same key once it is named.
        ASSERT_TRUE(AfxGetProfile().WriteString("Section", "Text", "forty-seven"));
        EXPECT_EQ(47u, AfxGetProfile().GetInt("Section", "Number", 0));
    }
    // After the application object is gone, a profile built with the same key and name still reads
    // both values.
    const CProfile profile(szKey, "ProfileTest");
    EXPECT_EQ(47u, profile.GetInt("Section", "Number", 0));
    EXPECT_STREQ("forty-seven", profile.GetString("Section", "Text"));
    // A type mismatch returns the default, both for a string read as an int and for a DWORD read
    // as a string.
    EXPECT_EQ(5u, profile.GetInt("Section", "Text", 5)) << "a text is no number";
    EXPECT_STREQ("none", profile.GetString("Section", "Number", "none")) << "a number is no text";
    EXPECT_EQ(6u, profile.GetInt("Other section", "Number", 6));
    // A null key reads nothing and gives the default.
    EXPECT_EQ(7u, CProfile(nullptr, "ProfileTest").GetInt("Section", "Number", 7)) << "no key, no profile";
    EXPECT_FALSE(CProfile("", "ProfileTest").WriteInt("Section", "Number", 1));
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\KT47 Profile Test");
}

} // namespace
