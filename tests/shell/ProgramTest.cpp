// Starts the real program, more than once, and looks at its windows from outside.
#include "platform/mfc/CProfile.h"
#include "support/MessagePump.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {

const CString kProfileKey = CProfile(AFX_PROFILE_REGISTRY_KEY, "KT47Config").KeyPath();

std::string ProgramPath()
{
    std::string path = KT47_PROGRAM;
    if (!path.empty() && path[0] == '/') {
        for (char& ch : path)
            if (ch == '/')
                ch = '\\';
        path = "Z:" + path;
    }
    return path;
}

std::string WindowText(HWND hWnd)
{
    char szText[256] = "";
    GetWindowTextA(hWnd, szText, sizeof szText);
    return szText;
}

std::string ClassName(HWND hWnd)
{
    char szClass[256] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    return szClass;
}

class RunningProgram
{
public:
    RunningProgram()
    {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        std::string commandLine = "\"" + ProgramPath() + "\"";
        m_bStarted = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    &startup, &m_process) != FALSE;
    }

    ~RunningProgram()
    {
        if (!m_bStarted)
            return;
        if (IsRunning()) {
            if (HWND hMain = FindWindowOfClass(false))
                PostMessageA(hMain, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(m_process.hProcess, 20000) != WAIT_OBJECT_0)
                TerminateProcess(m_process.hProcess, 1);
        }
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }

    bool Started() const { return m_bStarted; }
    bool IsRunning() const { return WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT; }
    bool WaitForExit() const { return WaitForSingleObject(m_process.hProcess, 20000) == WAIT_OBJECT_0; }

    // A visible top-level window of the program: its message box or its main window.
    HWND FindWindowOfClass(bool bMessageBox) const
    {
        struct Search
        {
            DWORD dwProcess;
            bool bMessageBox;
            HWND hFound;
        } search = { m_process.dwProcessId, bMessageBox, nullptr };
        EnumWindows(
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                auto* pSearch = reinterpret_cast<Search*>(lParam);
                DWORD dwProcess = 0;
                GetWindowThreadProcessId(hWnd, &dwProcess);
                if (dwProcess != pSearch->dwProcess || !IsWindowVisible(hWnd))
                    return TRUE;
                if ((ClassName(hWnd) == "#32770") != pSearch->bMessageBox)
                    return TRUE;
                pSearch->hFound = hWnd;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.hFound;
    }

    HWND WaitForWindow(bool bMessageBox) const
    {
        HWND hWnd = nullptr;
        PumpUntil([&] { return (hWnd = FindWindowOfClass(bMessageBox)) != nullptr || !IsRunning(); }, 30000);
        return hWnd;
    }

private:
    PROCESS_INFORMATION m_process = {};
    bool m_bStarted = false;
};

std::string MessageBoxText(HWND hBox)
{
    std::string text;
    EnumChildWindows(
        hBox,
        [](HWND hChild, LPARAM lParam) -> BOOL {
            if (ClassName(hChild) == "Static" && !WindowText(hChild).empty()) {
                *reinterpret_cast<std::string*>(lParam) = WindowText(hChild);
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

// The caption of a navigation button, found by its id anywhere in the main window.
std::string NavButtonText(HWND hMain, int nId)
{
    struct Search
    {
        int nId;
        std::string text;
    } search = { nId, "" };
    EnumChildWindows(
        hMain,
        [](HWND hChild, LPARAM lParam) -> BOOL {
            auto* pSearch = reinterpret_cast<Search*>(lParam);
            if (ClassName(hChild) == "Button" && GetDlgCtrlID(hChild) == pSearch->nId) {
                pSearch->text = WindowText(hChild);
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.text;
}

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
    void TearDown() override { StoreLanguageId(0); }
};

TEST_F(Program, SecondStartSaysSoAndEndsWhileTheFirstRuns)
{
    StoreLanguageId(0x0415);
    RunningProgram first;
    ASSERT_TRUE(first.Started());
    HWND hMain = first.WaitForWindow(false);
    ASSERT_NE(nullptr, hMain);
    EXPECT_EQ("KT47Config", WindowText(hMain));
    // The stored choice and the library beside the program.
    EXPECT_EQ("Port szeregowy", NavButtonText(hMain, 3));

    RunningProgram second;
    ASSERT_TRUE(second.Started());
    HWND hBox = second.WaitForWindow(true);
    ASSERT_NE(nullptr, hBox);
    // No language is chosen yet when the second start finds the first.
    EXPECT_EQ("This program is already open.", MessageBoxText(hBox));
    EXPECT_EQ("KT47Config", WindowText(hBox));
    EXPECT_EQ(nullptr, second.FindWindowOfClass(false));
    PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(second.WaitForExit());
    EXPECT_TRUE(first.IsRunning());
}

TEST_F(Program, NextStartRunsOnceTheFirstHasEnded)
{
    {
        RunningProgram first;
        HWND hMain = first.WaitForWindow(false);
        ASSERT_NE(nullptr, hMain);
        PostMessageA(hMain, WM_CLOSE, 0, 0);
        ASSERT_TRUE(first.WaitForExit());
    }
    RunningProgram next;
    HWND hMain = next.WaitForWindow(false);
    ASSERT_NE(nullptr, hMain);
    EXPECT_EQ("KT47Config", WindowText(hMain));
}

} // namespace
