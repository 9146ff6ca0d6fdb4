// Starts the real program, more than once, and looks at its windows from outside.
#include "platform/mfc/CProfile.h"
#include "support/ProgramPages.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {

// The registry path of the program's profile, built once under HKEY_CURRENT_USER.
const CString kProfileKey = CProfile(AFX_PROFILE_REGISTRY_KEY, "KT47Config").KeyPath();

// Writes LanguageId as a DWORD. Errors from the registry calls are not checked.
void StoreLanguageId(DWORD dwValue)
{
    HKEY hKey = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, kProfileKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr);
    RegSetValueExA(hKey, "LanguageId", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue);
    RegCloseKey(hKey);
}

class Program : public ::testing::Test
{
protected:
    // Resets the stored language after each test, so later runs do not start in Polish.
    void TearDown() override { StoreLanguageId(0); }
};

TEST_F(Program, SecondStartSaysSoAndEndsWhileTheFirstRuns)
{
    // The choice is stored before the program starts, so the first instance reads 0x0415.
    StoreLanguageId(0x0415);
    RunningProgram first(KT47_PROGRAM);
    ASSERT_TRUE(first.Started());
    HWND hMain = first.WaitForTopWindow(false);
    ASSERT_NE(nullptr, hMain);
    EXPECT_EQ("KT47Config", WindowText(hMain));
    // The stored choice and the library beside the program.
    EXPECT_EQ("Port szeregowy", WindowText(NavButton(hMain, 3)));

    RunningProgram second(KT47_PROGRAM);
    ASSERT_TRUE(second.Started());
    // true asks for a dialog box window instead of the main window.
    HWND hBox = second.WaitForTopWindow(true);
    ASSERT_NE(nullptr, hBox);
    // No language is chosen yet when the second start finds the first.
    EXPECT_EQ("This program is already open.", DialogMessage(hBox));
    EXPECT_EQ("KT47Config", WindowText(hBox));
    // The second start must not have created a main window.
    EXPECT_EQ(nullptr, second.FindTopWindow(false));
    // Posting IDOK closes the notice, and the second start should then exit.
    PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(second.WaitForExit());
    EXPECT_TRUE(first.IsRunning());
}

TEST_F(Program, NextStartRunsOnceTheFirstHasEnded)
{
    {
        RunningProgram first(KT47_PROGRAM);
        HWND hMain = first.WaitForTopWindow(false);
        ASSERT_NE(nullptr, hMain);
        // WM_CLOSE ends the first instance, and the test waits for it to exit before the next
        // start.
        PostMessageA(hMain, WM_CLOSE, 0, 0);
        ASSERT_TRUE(first.WaitForExit());
    }
    RunningProgram next(KT47_PROGRAM);
    HWND hMain = next.WaitForTopWindow(false);
    ASSERT_NE(nullptr, hMain);
    EXPECT_EQ("KT47Config", WindowText(hMain));
}

} // namespace
