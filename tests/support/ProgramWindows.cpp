/*
 * Starts the program under test as a process of its own and drives it from outside. RunningProgram
 * owns the process and thread handles from CreateProcessA and finds the program's visible
 * top-level windows by enumerating every top-level window and keeping those whose process id
 * matches. The free functions find child windows by control id, read texts, and post mouse, key,
 * character and command messages to the windows. Because every input is posted, callers pump
 * messages and poll until its effect shows. The destructor first asks the program to close through
 * WM_CLOSE and kills the process only when it has not ended within WaitForExit's default 20
 * seconds.
 */
#include "support/ProgramWindows.h"
#include "support/MessagePump.h"

std::string WindowText(HWND hWnd)
{
    // The 256-byte buffer cuts longer text to 255 characters, and a failed call leaves the empty
    // string.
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

std::string WindowsPath(const std::string& strPath)
{
    // Only paths that start with '/' change: "/srv/lab/a" becomes "Z:\srv\lab\a", while empty and
    // relative paths come back as they are.
    if (strPath.empty() || strPath[0] != '/')
        return strPath;
    std::string strWindows = "Z:" + strPath;
    for (char& ch : strWindows)
        if (ch == '/')
            ch = '\\';
    return strWindows;
}

RunningProgram::RunningProgram(const std::string& strPath)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // The quotes keep a path that contains blanks one program name.
    std::string strCommandLine = "\"" + WindowsPath(strPath) + "\"";
    m_bStarted = CreateProcessA(nullptr, &strCommandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                &startup, &m_process) != FALSE;
}

RunningProgram::~RunningProgram()
{
    // A process that never started has no handles to close.
    if (!m_bStarted)
        return;
    // Close returns true at once for a process that has already ended; otherwise the process is
    // killed with exit code 1 after WaitForExit's default wait runs out.
    if (!Close())
        TerminateProcess(m_process.hProcess, 1);
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

bool RunningProgram::IsRunning() const
{
    // A zero wait checks the process object without blocking: WAIT_TIMEOUT means it still runs.
    return m_bStarted && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

bool RunningProgram::WaitForExit(DWORD dwMilliseconds) const
{
    // A program that never started counts as exited, so Close and the destructor do not wait on a
    // handle that does not exist.
    return !m_bStarted || WaitForSingleObject(m_process.hProcess, dwMilliseconds) == WAIT_OBJECT_0;
}

bool RunningProgram::Close()
{
    if (!IsRunning())
        return true;
    // With no visible main window nothing is posted, and Close still waits the full default time
    // before reporting.
    if (HWND hMain = FindTopWindow(false))
        PostMessageA(hMain, WM_CLOSE, 0, 0);
    return WaitForExit();
}

HWND RunningProgram::FindTopWindow(bool bDialog) const
{
    // true finds windows of the standard dialog class, message boxes included; false finds any
    // visible top-level window of another class.
    return FindTopWindowWhere([bDialog](HWND hWnd) { return (ClassName(hWnd) == "#32770") == bDialog; });
}

HWND RunningProgram::FindTopWindowWhere(const std::function<bool(HWND)>& condition) const
{
    // The state reaches the callback through LPARAM; condition may be held by reference because
    // EnumWindows returns before this function does.
    struct Search
    {
        DWORD dwProcess;
        const std::function<bool(HWND)>& condition;
        HWND hFound;
    } search = { m_process.dwProcessId, condition, nullptr };
    EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* pSearch = reinterpret_cast<Search*>(lParam);
            DWORD dwProcess = 0;
            GetWindowThreadProcessId(hWnd, &dwProcess);
            // Hidden windows and those of other processes are skipped, and returning FALSE stops
            // the enumeration at the first match.
            if (dwProcess != pSearch->dwProcess || !IsWindowVisible(hWnd) || !pSearch->condition(hWnd))
                return TRUE;
            pSearch->hFound = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

HWND RunningProgram::WaitForTopWindow(bool bDialog, int nMilliseconds) const
{
    HWND hWnd = nullptr;
    // Ends early when the process has gone, so a crashed program does not use up the whole wait;
    // the result is then null.
    PumpUntil([&] { return (hWnd = FindTopWindow(bDialog)) != nullptr || !IsRunning(); }, nMilliseconds);
    return hWnd;
}

HWND RunningProgram::FocusWindow() const
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    // Uses the id of the process's first thread from CreateProcessA; the result is null when the
    // call fails or nothing has focus.
    return GetGUIThreadInfo(m_process.dwThreadId, &info) ? info.hwndFocus : nullptr;
}

HWND FindChild(HWND hParent, int nId)
{
    struct Search
    {
        int nId;
        HWND hFound;
    } search = { nId, nullptr };
    // EnumChildWindows visits descendants at every depth, so the first window with the id anywhere
    // below hParent is returned.
    EnumChildWindows(
        hParent,
        [](HWND hChild, LPARAM lParam) -> BOOL {
            auto* pSearch = reinterpret_cast<Search*>(lParam);
            if (GetDlgCtrlID(hChild) != pSearch->nId)
                return TRUE;
            pSearch->hFound = hChild;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

std::string DialogMessage(HWND hDialog)
{
    std::string strText;
    EnumChildWindows(
        hDialog,
        [](HWND hChild, LPARAM lParam) -> BOOL {
            // Static controls without text are passed over; the first one with text ends the
            // search.
            if (ClassName(hChild) != "Static" || WindowText(hChild).empty())
                return TRUE;
            *reinterpret_cast<std::string*>(lParam) = WindowText(hChild);
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&strText));
    return strText;
}

// Posted, not sent: a click may open a modal window, and a sent message would
// wait for the user this process stands for.
void Click(HWND hWnd, POINT point)
{
    const LPARAM lPoint = MAKELPARAM(point.x, point.y);
    PostMessageA(hWnd, WM_MOUSEMOVE, 0, lPoint);
    // A move comes before the press so the control sees the pointer over that point first.
    PostMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    PostMessageA(hWnd, WM_LBUTTONUP, 0, lPoint);
}

void ClickCentre(HWND hWnd)
{
    RECT rect = {};
    GetClientRect(hWnd, &rect);
    // The client rectangle starts at 0,0, so halving its right and bottom gives the centre: 200 by
    // 100 clicks at (100, 50).
    Click(hWnd, POINT{ rect.right / 2, rect.bottom / 2 });
}

void ChooseMenuCommand(HWND hMain, UINT nCommand)
{
    // A high word of 0 marks the command as coming from a menu, and lParam 0 names no control.
    PostMessageA(hMain, WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
}

void PressKey(HWND hWnd, UINT nVirtualKey)
{
    const UINT nScan = MapVirtualKeyA(nVirtualKey, MAPVK_VK_TO_VSC);
    // lParam holds the repeat count 1 in its low bits and the scan code from bit 16; the key-up
    // also sets bits 30 and 31, previous state down and released.
    PostMessageA(hWnd, WM_KEYDOWN, nVirtualKey, static_cast<LPARAM>(1 | (nScan << 16)));
    // Only Return, Escape and Tab get a character message as well, as '\r', 0x1B and '\t'; other
    // keys get only down and up.
    if (nVirtualKey == VK_RETURN || nVirtualKey == VK_ESCAPE || nVirtualKey == VK_TAB)
        PostMessageA(hWnd, WM_CHAR, nVirtualKey == VK_TAB ? '\t' : (nVirtualKey == VK_RETURN ? '\r' : 0x1B),
                     static_cast<LPARAM>(1 | (nScan << 16)));
    PostMessageA(hWnd, WM_KEYUP, nVirtualKey, static_cast<LPARAM>(1 | (nScan << 16) | 0xC0000000u));
}

void TypeText(HWND hWnd, const std::string& strText)
{
    // Each byte becomes a WM_CHAR of its own; unsigned char keeps bytes above 127 from turning
    // into negative values.
    for (unsigned char ch : strText)
        PostMessageA(hWnd, WM_CHAR, ch, 1);
}
