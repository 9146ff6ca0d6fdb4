#include "LanguageModules.h"
#include "res/resource.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The framework's commands of the frame's menu, whose prompts the status bar shows.
const UINT kAppAbout = 57664;
const UINT kAppExit = 57665;
const UINT kViewStatusBar = 59393;

// Every text the program loads by number, and the prompts of the frame's menu.
const UINT kTableIds[] = {
    IDS_OLE_INIT_FAILED, IDR_MAINFRAME, IDS_TRANSMISSION_MODE, IDS_DEVICE_WILL_REBOOT,
    IDS_NAV_DEVICE_LIST, IDS_ETHERNET, IDS_SERIAL_PORT, IDS_SAVE_FAILED, IDS_SAVED_RESTART_TO_APPLY,
    IDS_BASIC_INFORMATION, IDS_NAME, IDS_DESCRIPTION, IDS_DHCP, IDS_ON_OFF, IDS_IP_SETTINGS,
    IDS_IP_ADDRESS, IDS_SUBNET_MASK, IDS_GATEWAY, IDS_MAC_ADDRESS, IDS_PORTS_SETTINGS,
    IDS_WEB_SERVER_PORT, IDS_FTP_DATA_PORT, IDS_SAVE_CONFIGURATION, IDS_SERIAL_NUMBER,
    IDS_DEVICE_NAME, IDS_NO_MODULES, IDS_DEVICE_LIST_TITLE, IDS_REFRESH, IDS_PLEASE_RESTART,
    IDS_TCP_SLAVE_ADDRESS, IDS_TRANSMISSION_SPEED, IDS_RESTART, IDS_MODBUS_TCP_SLAVE,
    IDS_MODBUS_TCP_PORT, IDS_NUMBER_OF_CONNECTIONS, IDS_MODBUS_TIMEOUT, IDS_FAILED_TO_CONNECT,
    IDS_ILLEGAL_DATA_VALUE, IDS_SLAVE_DEVICE_FAILURE, IDS_SLAVE_DEVICE_BUSY, IDS_NAME_TOO_LONG,
    IDS_DESCRIPTION_TOO_LONG, IDS_CHANNEL, IDS_ADDRESS_OUT_OF_RANGE, IDS_CONNECTIONS_OUT_OF_RANGE,
    IDS_TIMEOUT_OUT_OF_RANGE, IDS_NUMBER_TOO_LARGE, IDS_VALUE, IDS_VALUE_NAME, IDS_LOADING,
    IDS_UNIT, IDS_STOP_LOADING, IDS_MODBUS_SLAVE, IDS_MODBUS_MASTER, IDS_LOADING_STOPPED,
    IDS_GRID, IDS_VERSION_NUMBER, IDS_CONFIGURATION, IDS_SELECTED_DEVICE_IP, IDS_DEVICE_ADDRESS,
    IDS_VALUE_NUMBER, IDS_ILLEGAL_FUNCTION, IDS_ILLEGAL_ADDRESS, IDS_CONFIRMATION,
    IDS_NEGATIVE_CONFIRMATION, IDS_MEMORY_PARITY_ERROR, IDS_BASE_REGISTER_ERROR,
    IDS_FTP_COMMAND_PORT, IDS_TRANSMISSION_RATE, IDS_RESET_TO_APPLY, IDS_FAILED_TO_SEND_MESSAGE,
    IDS_ARCHIVE_REMOVED, IDS_CONFIRM_RESTART, IDS_DEFAULTS_NEED_RESTART, IDS_SET_DEFAULT_MAC,
    IDS_LOAD_CONFIGURATION, IDS_WRONG_MAC_FORMAT, IDS_ALREADY_RUNNING, IDS_NO_DEVICE_SELECTED,
    IDS_ONLY_LIST_VALUES, IDS_ARCHIVE, IDS_LOAD_ARCHIVE_FILES, IDS_FTP_USER, IDS_FTP_PASSWORD,
    IDS_FTP_PORT_NUMBER, IDS_CONNECT, IDS_DISCONNECT, IDS_FILES_TO_DOWNLOAD,
    IDS_ARCHIVE_FILES_IN_DEVICE, IDS_SELECT_ALL, IDS_DESELECT_ALL, IDS_DESTINATION_FOLDER,
    IDS_DOWNLOAD, IDS_USER_NAME_TOO_LONG, IDS_PASSWORD_TOO_LONG, IDS_FTP_PORT_OUT_OF_RANGE,
    IDS_FIELDS_EMPTY, IDS_DEVICE_DISCONNECTED, IDS_PATH_NOT_SELECTED, IDS_FILES_NOT_SELECTED,
    IDS_COPYING_IN_PROGRESS, IDS_CONFIRM_DISCONNECT, IDS_MAKE_ONE_ARCHIVE_FILE,
    IDS_CONNECTION_ERROR, IDS_DOWNLOADING_FILES, IDS_FILE_LOADED, IDS_CONFIGURATION_SAVED,
    IDS_FAILED_TO_CREATE_LOCAL_CONNECTION, IDS_SELECTED_SERIAL_PORT, IDS_ARCHIVE_NEEDS_MODBUS_TCP,
    IDS_NO_DEVICE_CHOSEN, IDS_CANNOT_WRITE_FILE, IDS_FILES_NOT_COPIED, IDS_CANNOT_READ_FILE, ID_OPTIONS_LANGUAGES, ID_COMM_MODBUS_TCP, ID_COMM_USB, IDS_APP_TITLE,
    IDS_IDLE_MESSAGE, IDS_CANNOT_OPEN_DOCUMENT, kAppAbout, kAppExit, kViewStatusBar,
};

std::wstring LoadWide(HMODULE hModule, UINT nId)
{
    const wchar_t* pText = nullptr;
    // Length 0 asks for a pointer into the resource itself: no truncation.
    const int nLength = LoadStringW(hModule, nId, reinterpret_cast<LPWSTR>(&pText), 0);
    return nLength > 0 ? std::wstring(pText, nLength) : std::wstring();
}

std::string LoadAnsi(HMODULE hModule, UINT nId)
{
    char szText[512] = {};
    LoadStringA(hModule, nId, szText, sizeof szText);
    return szText;
}

std::set<UINT> IdsWithText(HMODULE hModule)
{
    std::set<UINT> ids;
    for (UINT nId = 0; nId <= 0xFFFF; ++nId)
        if (!LoadWide(hModule, nId).empty())
            ids.insert(nId);
    return ids;
}

// Ids of the first set missing from the second, to name them in a failure.
std::vector<UINT> Missing(const std::set<UINT>& from, const std::set<UINT>& in)
{
    std::vector<UINT> ids;
    std::set_difference(from.begin(), from.end(), in.begin(), in.end(), std::back_inserter(ids));
    return ids;
}

// The "%1", "%i" ... and the prompt/tip break of a text, in order.
std::wstring Placeholders(const std::wstring& strText)
{
    std::wstring marks;
    for (size_t i = 0; i < strText.size(); ++i) {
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

TEST_F(StringTable, BuiltInHoldsExactlyTheTableAndNothingBelow100)
{
    const std::set<UINT> expected(std::begin(kTableIds), std::end(kTableIds));
    const std::set<UINT> builtIn = IdsWithText(BuiltInModule());
    EXPECT_THAT(Missing(expected, builtIn), ::testing::IsEmpty()) << "missing";
    EXPECT_THAT(Missing(builtIn, expected), ::testing::IsEmpty()) << "not in the table";
}

TEST_F(StringTable, SatelliteTranslatesEveryIdOfTheBuiltInTable)
{
    const std::set<UINT> builtIn = IdsWithText(BuiltInModule());
    const std::set<UINT> polish = IdsWithText(PolishModule());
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
    for (const auto& c : cases)
        EXPECT_EQ(c.pszText, LoadAnsi(BuiltInModule(), c.nId)) << "string " << c.nId;
}

TEST_F(StringTable, TranslationsKeepPlaceholdersAndPromptBreaks)
{
    for (UINT nId : kTableIds)
        EXPECT_EQ(Placeholders(LoadWide(BuiltInModule(), nId)),
                  Placeholders(LoadWide(PolishModule(), nId)))
            << "string " << nId;
}

TEST_F(StringTable, SatelliteTextsFitTheCodePageItDeclares)
{
    const FileTranslation translation = ReadFirstTranslation(PolishLibraryPath());
    ASSERT_EQ(1250, translation.wCodePage);
    int nWithPolishLetters = 0;
    for (UINT nId : kTableIds) {
        const std::wstring strText = LoadWide(PolishModule(), nId);
        BOOL bUsedDefault = FALSE;
        char szText[512] = {};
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
    EXPECT_EQ(L"Ten program jest ju\u017C otwarty.", LoadWide(PolishModule(), IDS_ALREADY_RUNNING));
}

} // namespace
