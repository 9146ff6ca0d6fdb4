/*
 * Checks the string tables: the built-in module must have a text for every IDS_ id in the resource
 * header and a prompt for every main-menu command. Both modules must define the same ids, each
 * translation must keep its source's % placeholders and newline breaks in order, and every
 * satellite text must convert to the code page that the satellite's version resource declares.
 * IdsWithText scans every 16-bit id through LoadWide, so all of these tests treat an empty text as
 * a missing id.
 */
#include "LanguageModules.h"
#include "res/resource.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// The framework's command whose prompt the tests read.
const UINT kAppExit = 57665;

std::wstring LoadWide(HMODULE hModule, UINT nId)
{
    const wchar_t* pText = nullptr;
    // Length 0 asks for a pointer into the resource itself: no truncation.
    const int nLength = LoadStringW(hModule, nId, reinterpret_cast<LPWSTR>(&pText), 0);
    // A resource text is not null-terminated, so the copy uses the returned length; a missing id
    // returns 0 and gives an empty string.
    return nLength > 0 ? std::wstring(pText, nLength) : std::wstring();
}

std::string LoadAnsi(HMODULE hModule, UINT nId)
{
    char szText[512] = {};
    // A text too long for the buffer is cut short, and a missing id leaves the buffer empty.
    LoadStringA(hModule, nId, szText, sizeof szText);
    return szText;
}

std::set<UINT> IdsWithText(HMODULE hModule)
{
    std::set<UINT> ids;
    // Tries all 65536 ids; nId is a UINT, so it can pass 0xFFFF and the loop ends.
    for (UINT nId = 0; nId <= 0xFFFF; ++nId)
        if (!LoadWide(hModule, nId).empty())
            ids.insert(nId);
    return ids;
}

// The texts the program names in its resource header (IDS_...).
std::set<UINT> NamedTextIds()
{
    std::set<UINT> ids;
    // An unopened header reports a failure and gives an empty set, which the size check in the
    // first test also catches.
    std::ifstream header(KT47_RESOURCE_HEADER);
    EXPECT_TRUE(header.is_open()) << KT47_RESOURCE_HEADER;
    // Only a line holding just a #define of an IDS_ name and a decimal number counts: "#define
    // IDS_X 120" gives 120, while hex values or trailing comments are skipped.
    const std::regex definition(R"(^#define\s+IDS_\w+\s+(\d+)\s*$)");
    std::string strLine;
    while (std::getline(header, strLine)) {
        std::smatch match;
        if (std::regex_match(strLine, match, definition))
            ids.insert(static_cast<UINT>(std::stoul(match[1])));
    }
    return ids;
}

// The commands of a menu and its submenus, whose prompts the status bar shows.
void AddCommands(HMENU hMenu, std::set<UINT>& ids)
{
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        // Submenus are walked for their commands; items with id 0 are left out.
        if (HMENU hSubMenu = GetSubMenu(hMenu, i))
            AddCommands(hSubMenu, ids);
        else if (GetMenuItemID(hMenu, i) != 0)
            ids.insert(GetMenuItemID(hMenu, i));
    }
}

// Ids of the first set missing from the second, to name them in a failure.
std::vector<UINT> Missing(const std::set<UINT>& from, const std::set<UINT>& in)
{
    std::vector<UINT> ids;
    // set_difference needs sorted inputs, which std::set gives, and yields the missing ids in
    // ascending order.
    std::set_difference(from.begin(), from.end(), in.begin(), in.end(), std::back_inserter(ids));
    return ids;
}

// The "%1", "%i" ... and the prompt/tip break of a text, in order.
std::wstring Placeholders(const std::wstring& strText)
{
    std::wstring marks;
    for (size_t i = 0; i < strText.size(); ++i) {
        // A '%' and the character after it are kept as a pair and i skips that character, so "%%"
        // counts once; "Please restart %1\nX" gives "%1\n", and a trailing lone '%' is dropped.
        if (strText[i] == L'%' && i + 1 < strText.size())
            marks += strText.substr(i++, 2);
        else if (strText[i] == L'\n')
            marks += L'\n';
    }
    return marks;
}

class StringTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(nullptr, PolishModule()) << PolishLibraryPath(); }
};

TEST_F(StringTable, BuiltInHasEveryNamedTextAndMenuPromptAndNothingBelow100)
{
    const std::set<UINT> builtIn = IdsWithText(BuiltInModule());
    const std::set<UINT> named = NamedTextIds();
    // More than 100 named ids shows the header was found and parsed, not read as empty.
    EXPECT_GT(named.size(), 100u);
    EXPECT_THAT(Missing(named, builtIn), ::testing::IsEmpty()) << "named without a text";

    HMENU hMenu = LoadMenuA(BuiltInModule(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(nullptr, hMenu);
    std::set<UINT> commands;
    AddCommands(hMenu, commands);
    DestroyMenu(hMenu);
    // Six commands, the six leaves of the main menu's shape.
    EXPECT_EQ(6u, commands.size());
    EXPECT_THAT(Missing(commands, builtIn), ::testing::IsEmpty()) << "menu commands without a prompt";
    // The lowest id with text must be at least 100.
    EXPECT_LE(100u, *builtIn.begin());
}

TEST_F(StringTable, SatelliteTranslatesEveryIdOfTheBuiltInTable)
{
    const std::set<UINT> builtIn = IdsWithText(BuiltInModule());
    const std::set<UINT> polish = IdsWithText(PolishModule());
    // Checked both ways, so an id only in the satellite fails as well as an untranslated one.
    EXPECT_THAT(Missing(builtIn, polish), ::testing::IsEmpty()) << "untranslated";
    EXPECT_THAT(Missing(polish, builtIn), ::testing::IsEmpty()) << "only in the satellite";
}

TEST_F(StringTable, TextsStandAsWrittenWithTheirTyposAndBlanks)
{
    const struct { UINT nId; const char* pszText; } cases[] = {
        {IDS_CONFIRM_RESTART, "Restarting the machine. Please wait 30 seuknd to reboot"},
        {IDS_TIMEOUT_OUT_OF_RANGE, "It must be betwen 10s and 600s."},
        {IDS_NAME_TOO_LONG, "Too long name. No more then 8 characters."},
        {IDS_ADDRESS_OUT_OF_RANGE, " It must be between 1 and 255."},
        {IDS_CONFIRM_DISCONNECT, "Data logger will be disconnect. Continue??"},
        {IDS_COPYING_IN_PROGRESS, "Coping files in progress. Please wait. Don't turn off the device. "
                                  "Don't change the configuration. "},
        {IDS_ARCHIVE_NEEDS_MODBUS_TCP, "Download archive is available only after selecting a mode of "
                                       "communication - Modbus TCP and the appropriate device from list. "},
        {IDS_VALUE_NUMBER, "Value's number"},
        {IDS_PLEASE_RESTART, "Please restart %1"},
        {IDS_ALREADY_RUNNING, "This program is already open."},
        {IDS_CONNECTION_ERROR, "Connection error or wrong password"},
        {IDS_NAV_DEVICE_LIST, "List of KT47 devices"},
        {IDS_APP_TITLE, "KT47Config"},
        {IDR_MAINFRAME, "KT47Config"},
        {IDS_IDLE_MESSAGE, "Ready"},
        {IDS_CANNOT_OPEN_DOCUMENT, "Cannot open the document %1."},
        {kAppExit, "Quit the application; prompts to save documents\nExit"},
    };
    // Exact compare, so any change to a text, even to spelling or spacing, fails here.
    for (const auto& c : cases)
        EXPECT_EQ(c.pszText, LoadAnsi(BuiltInModule(), c.nId)) << "string " << c.nId;
}

TEST_F(StringTable, TranslationsKeepPlaceholdersAndPromptBreaks)
{
    // Each id is compared by its marks only, so translated wording may differ while %1 and the
    // prompt/tip break stay in place.
    for (UINT nId : IdsWithText(BuiltInModule()))
        EXPECT_EQ(Placeholders(LoadWide(BuiltInModule(), nId)),
                  Placeholders(LoadWide(PolishModule(), nId)))
            << "string " << nId;
}

TEST_F(StringTable, SatelliteTextsFitTheCodePageItDeclares)
{
    const FileTranslation translation = ReadFirstTranslation(PolishLibraryPath());
    // The conversion below uses this declared code page, so a mismatch stops the test first.
    ASSERT_EQ(1250, translation.wCodePage);
    // Counts texts with at least one non-ASCII character, each text once, thanks to the break.
    int nWithPolishLetters = 0;
    for (UINT nId : IdsWithText(PolishModule())) {
        const std::wstring strText = LoadWide(PolishModule(), nId);
        BOOL bUsedDefault = FALSE;
        char szText[512] = {};
        // WC_NO_BEST_FIT_CHARS with bUsedDefault reports any character the code page lacks instead
        // of replacing it with a look-alike.
        const int nLength = WideCharToMultiByte(translation.wCodePage, WC_NO_BEST_FIT_CHARS,
                                                strText.c_str(), static_cast<int>(strText.size()),
                                                szText, sizeof szText, nullptr, &bUsedDefault);
        EXPECT_GT(nLength, 0) << "string " << nId;
        EXPECT_FALSE(bUsedDefault) << "string " << nId;
        for (wchar_t ch : strText)
            if (ch > 0x7F) {
                ++nWithPolishLetters;
                break;
            }
    }
    // Guards against a script saved or read in the wrong encoding.
    EXPECT_GT(nWithPolishLetters, 50);
    // One known text is compared in full, with its letter given as a Unicode escape so this file's
    // own encoding cannot affect it.
    EXPECT_EQ(L"Ten program jest ju\u017C otwarty.", LoadWide(PolishModule(), IDS_ALREADY_RUNNING));
}

} // namespace
