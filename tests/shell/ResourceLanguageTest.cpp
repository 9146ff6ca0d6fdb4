/*
 * Tests how CResourceLanguage picks, lists and loads language libraries. The libraries sit beside
 * a program and are named after it with an abbreviation and ".dll". RecordingLanguage replaces
 * loading and the stored choice, so the order of tried language ids can be checked without any
 * files. The LanguageFolder fixture builds a temporary folder with a copy of this test as the
 * program and real libraries beside it. GetFileLanguage and GetLanguageName are tested on their
 * own at the end.
 */
#include "shell/CResourceLanguage.h"
#include "platform/mfc/AfxResource.h"
#include "res/resource.h"
#include "support/PromptRecorder.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

std::string ModulePath()
{
    char szPath[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    return szPath;
}

// The Polish library that the build places beside this test.
std::string PlacedPolishLibrary()
{
    std::string strPath = ModulePath();
    // The extension is swapped for "PLK.dll". For example "C:\t\Tests.exe" becomes
    // "C:\t\TestsPLK.dll".
    return strPath.substr(0, strPath.rfind('.')) + "PLK.dll";
}

std::string LoadText(UINT nId)
{
    // The text is read from whichever module is the current resource handle, so the result follows
    // AfxSetResourceHandle. It is cut at 511 characters.
    char szText[512] = "";
    LoadStringA(AfxGetResourceHandle(), nId, szText, sizeof szText);
    return szText;
}

// Records every language it is asked to load; only the given ones load.
class RecordingLanguage : public CResourceLanguage
{
public:
    // The program path points nowhere, so no real file is touched.
    RecordingLanguage(std::set<WORD> available, WORD wStored = 0)
        : CResourceLanguage("C:\\nowhere\\KT47Config.exe"), m_available(std::move(available)),
          m_wStored(wStored)
    {
    }

    // Records m_wLanguage on each call. A load succeeds only if that id is in m_available.
    BOOL LoadLanguage() override
    {
        m_tried.push_back(m_wLanguage);
        return m_available.count(m_wLanguage) != 0;
    }

    std::vector<WORD> m_tried;

protected:
    // The stored choice comes from the constructor, and StoreLanguage discards whatever it is
    // given.
    WORD ReadStoredLanguage() override { return m_wStored; }
    void StoreLanguage(WORD) override {}

private:
    std::set<WORD> m_available;
    WORD m_wStored;
};

struct VariantCase
{
    WORD wLanguage;
    std::vector<WORD> tried;
};

class LanguageVariants : public ::testing::TestWithParam<VariantCase> {};

TEST_P(LanguageVariants, AreTriedInOrderWithoutRepeats)
{
    // An empty set makes every load fail, so the whole order of variants is recorded.
    RecordingLanguage language({});
    language.m_wLanguage = GetParam().wLanguage;
    EXPECT_FALSE(language.TryLanguage());
    EXPECT_EQ(GetParam().tried, language.m_tried);
}

// 0x0807 is tried as itself, then as its primary part 0x0807 & 0x3FF = 0x0007, then as 0x0407.
// Zero tries nothing.
INSTANTIATE_TEST_SUITE_P(
    CResourceLanguage, LanguageVariants,
    ::testing::Values(VariantCase{ 0x0807, { 0x0807, 0x0007, 0x0407 } },
                      VariantCase{ 0x0415, { 0x0415, 0x0015 } },
                      VariantCase{ 0x0015, { 0x0015, 0x0415 } },
                      VariantCase{ 0, {} }),
    [](const ::testing::TestParamInfo<VariantCase>& info) {
        // "Language" plus four hex digits and the terminator take 13 of the 16 bytes.
        char szName[16];
        wsprintfA(szName, "Language%04X", info.param.wLanguage);
        return std::string(szName);
    });

TEST(CResourceLanguage, KeepsTheVariantThatLoaded)
{
    // 0x0007 is the second variant tried and it loads, so it is kept and 0x0407 is never tried.
    RecordingLanguage language({ 0x0007, 0x0407 });
    language.m_wLanguage = 0x0807;
    EXPECT_TRUE(language.TryLanguage());
    EXPECT_EQ(0x0007, language.m_wLanguage);
}

TEST(CResourceLanguage, StoredChoiceIsTriedFirst)
{
    RecordingLanguage language({ 0x0415 }, 0x0415);
    language.SelectLanguage();
    EXPECT_EQ(std::vector<WORD>{ 0x0415 }, language.m_tried);
    EXPECT_EQ(0x0415, language.m_wLanguage);
}

TEST(CResourceLanguage, MissingStoredChoiceFallsThroughToTheOwnLanguage)
{
    // Only the program's own language loads. The stored choice and its primary form fail first,
    // and the own language is tried last.
    RecordingLanguage language({ 0x7777 }, 0x0415);
    language.m_wOwnLanguage = 0x7777;
    language.SelectLanguage();
    ASSERT_GE(language.m_tried.size(), 3u);
    EXPECT_EQ(0x0415, language.m_tried[0]);
    EXPECT_EQ(0x0015, language.m_tried[1]);
    EXPECT_EQ(0x7777, language.m_tried.back());
    EXPECT_EQ(0x7777, language.m_wLanguage);
}

// A folder of its own with a program file and whatever libraries a test puts beside it.
class LanguageFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char szTemp[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, szTemp);
        const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name give each test its own folder.
        m_folder = std::string(szTemp) + "kt47-lang-" + std::to_string(GetCurrentProcessId()) + "-" + pInfo->name();
        CreateDirectoryA(m_folder.c_str(), nullptr);
        // This test carries the program's own resources, version included.
        ASSERT_TRUE(CopyFileA(ModulePath().c_str(), ProgramPath().c_str(), FALSE));
    }

    void TearDown() override
    {
        for (const std::string& file : m_files)
            DeleteFileA(file.c_str());
        DeleteFileA(ProgramPath().c_str());
        RemoveDirectoryA(m_folder.c_str());
    }

    std::string ProgramPath() const { return m_folder + "\\KT47Config.exe"; }

    void AddLibrary(const char* pszAbbreviation, const std::string& source)
    {
        const std::string target = m_folder + "\\KT47Config" + pszAbbreviation + ".dll";
        ASSERT_TRUE(CopyFileA(source.c_str(), target.c_str(), FALSE));
        m_files.push_back(target);
    }

    void AddFile(const char* pszName, const std::string& content)
    {
        const std::string target = m_folder + "\\" + pszName;
        // CREATE_ALWAYS replaces any earlier file of that name.
        HANDLE hFile = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
        DWORD dwWritten = 0;
        WriteFile(hFile, content.data(), static_cast<DWORD>(content.size()), &dwWritten, nullptr);
        CloseHandle(hFile);
        m_files.push_back(target);
    }

    std::string m_folder;
    std::vector<std::string> m_files;
};

TEST_F(LanguageFolder, ListsOwnLanguageFirstThenEveryLibraryByItsTranslation)
{
    AddLibrary("PLK", PlacedPolishLibrary());
    // The name does not decide the listed language, the version resource does.
    AddLibrary("DEU", PlacedPolishLibrary());
    // Neither of these files is counted. One is not a library and the other has a four-letter
    // abbreviation.
    AddFile("KT47ConfigXYZ.dll", "not a library");
    AddFile("KT47ConfigLONG.dll", "four letters do not match");

    CResourceLanguage language(ProgramPath().c_str());
    EXPECT_EQ(0x0409, language.m_wOwnLanguage);
    language.ListLanguages();
    // The own language comes first, then both copies of the Polish library. Both are listed as
    // 0x0415, whatever their names.
    ASSERT_EQ(3, language.GetSize());
    EXPECT_EQ(0x0409, language.GetAt(0));
    EXPECT_EQ(0x0415, language.GetAt(1));
    EXPECT_EQ(0x0415, language.GetAt(2));
}

TEST_F(LanguageFolder, LibraryNamedByTheLanguageBecomesTheSourceOfResources)
{
    AddLibrary("PLK", PlacedPolishLibrary());
    const std::string english = LoadText(IDS_SERIAL_PORT);
    {
        CResourceLanguage language(ProgramPath().c_str());
        language.m_wLanguage = 0x0415;
        ASSERT_TRUE(language.TryLanguage());
        EXPECT_NE(nullptr, language.m_hLanguageDll);
        // While the object lives, strings load from the Polish library.
        EXPECT_NE(english, LoadText(IDS_SERIAL_PORT));
        EXPECT_EQ(0x0415, language.m_wLanguage);
    }
    // Gone with the object: the program's own resources serve again.
    EXPECT_EQ(english, LoadText(IDS_SERIAL_PORT));
    EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
}

// A language object whose choice is kept nowhere.
class UnstoredLanguage : public CResourceLanguage
{
public:
    using CResourceLanguage::CResourceLanguage;

protected:
    void StoreLanguage(WORD) override {}
};

TEST_F(LanguageFolder, ARunningLibraryThatCannotBeLoadedAgainGivesWayToTheOwnResources)
{
    AddLibrary("PLK", PlacedPolishLibrary());
    const std::string english = LoadText(IDS_SERIAL_PORT);
    PromptRecorder prompts;
    UnstoredLanguage language(ProgramPath().c_str());
    language.ListLanguages();
    ASSERT_EQ(2, language.GetSize());
    ASSERT_EQ(0x0415, language.GetAt(1));
    // Running in German, from a library that has gone since the start.
    language.m_wLanguage = 0x0407;
    // This sets up the state of a program already running from a library: the library handle is
    // set directly and made the resource source.
    language.m_hLanguageDll = LoadLibraryExA(PlacedPolishLibrary().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, language.m_hLanguageDll);
    AfxSetResourceHandle(language.m_hLanguageDll);

    // The id one past ID_LANGUAGE_FIRST picks list entry 1, the Polish library. The running
    // language and its library differ from it.
    language.ChooseLanguage(ID_LANGUAGE_FIRST + 1);

    ASSERT_EQ(1u, prompts.Prompts().size());
    // Exactly one notice must appear, and its text must begin with "Uruchom".
    EXPECT_EQ(0u, prompts.Prompts()[0].strText.str().find("Uruchom")) << "the notice speaks the chosen language";
    EXPECT_EQ(nullptr, language.m_hLanguageDll);
    EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
    EXPECT_EQ(english, LoadText(IDS_SERIAL_PORT));
    EXPECT_EQ(language.m_wOwnLanguage, language.m_wLanguage);
}

TEST_F(LanguageFolder, FileThatIsNoLibraryFailsQuietly)
{
    // 4096 bytes of 'x' under a library's name cannot be loaded.
    AddFile("KT47ConfigPLK.dll", std::string(4096, 'x'));
    CResourceLanguage language(ProgramPath().c_str());
    language.m_wLanguage = 0x0415;
    EXPECT_FALSE(language.TryLanguage());
    EXPECT_EQ(nullptr, language.m_hLanguageDll);
    EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
}

TEST(GetFileLanguage, ReadsTheFirstTranslationOrNothing)
{
    EXPECT_EQ(0x0409, GetFileLanguage(ModulePath().c_str()));
    EXPECT_EQ(0x0415, GetFileLanguage(PlacedPolishLibrary().c_str()));
    // A file that does not exist yields 0.
    EXPECT_EQ(0, GetFileLanguage("C:\\nowhere\\missing.dll"));
}

TEST(GetLanguageName, NativeNameElseNameInTheSystemLanguageElseTheNumber)
{
    EXPECT_EQ("English", std::string(GetLanguageName(0x0409)));
    // Cyrillic does not survive the system's Western code page.
    const std::string russian = GetLanguageName(0x0419).GetString();
    EXPECT_EQ(0u, russian.find("Russian")) << russian;
    EXPECT_EQ("1023 - ???", std::string(GetLanguageName(0x03FF)));
}

} // namespace
