#pragma once
#include <windows.h>
#include <functional>
#include <string>

// The real program started as its own process and worked from outside, as a
// user does: its windows are found by class and control id, and clicks, keys,
// typed text and menu choices are posted to them.

std::string WindowText(HWND hWnd);
std::string ClassName(HWND hWnd);
// A path of the build folder as Wine's programs name it ("Z:\...").
std::string WindowsPath(const std::string& strPath);

class RunningProgram
{
public:
    explicit RunningProgram(const std::string& strPath);
    // Closes the main window as the user would, and ends the process if it stays.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return m_bStarted; }
    bool IsRunning() const;
    bool WaitForExit(DWORD dwMilliseconds = 20000) const;
    // Posts WM_CLOSE to the main window and waits for the process to end.
    bool Close();

    // A visible top-level window of the program: a dialog box (message boxes
    // included) or its main window.
    HWND FindTopWindow(bool bDialog) const;
    // A visible top-level window of the program for which the condition holds.
    HWND FindTopWindowWhere(const std::function<bool(HWND)>& condition) const;
    HWND WaitForTopWindow(bool bDialog, int nMilliseconds = 30000) const;
    // The window that has the keyboard focus in the program.
    HWND FocusWindow() const;

private:
    PROCESS_INFORMATION m_process = {};
    bool m_bStarted = false;
};

// A child window anywhere below hParent with that control id, or null.
HWND FindChild(HWND hParent, int nId);
// The first text of a static control in a dialog box: a message box's message.
std::string DialogMessage(HWND hDialog);

// The left button pressed and let go at a point of the window's client area.
void Click(HWND hWnd, POINT point);
// The same in the middle of the window.
void ClickCentre(HWND hWnd);
void ChooseMenuCommand(HWND hMain, UINT nCommand);
void PressKey(HWND hWnd, UINT nVirtualKey);
void TypeText(HWND hWnd, const std::string& strText);
