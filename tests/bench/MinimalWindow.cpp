// The smallest Win32 program with a main window: the yardstick that
// scripts/bench-startup measures the program against. Bare without arguments;
// as the program's floor it first loads the system libraries named on its
// command line and waits as long as the program's creation must:
//   minimal_window [--wait MS] [LIBRARY.dll ...]
#include <windows.h>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

LRESULT CALLBACK WindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hWnd, nMessage, wParam, lParam);
}

// From the system folder, as the loader takes a program's imports.
void LoadSystemLibraries(int argc, char** argv)
{
    char szSystem[MAX_PATH] = "";
    GetSystemDirectoryA(szSystem, MAX_PATH);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--wait") == 0) {
            ++i;
            continue;
        }
        LoadLibraryA((std::string(szSystem) + "\\" + argv[i]).c_str());
    }
}

DWORD WaitMs(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--wait") == 0)
            return static_cast<DWORD>(std::atoi(argv[i + 1]));
    }
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nShowCmd)
{
    LoadSystemLibraries(__argc, __argv);
    if (const DWORD dwWaitMs = WaitMs(__argc, __argv))
        Sleep(dwWaitMs);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = hInstance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "MinimalWindow";
    if (!RegisterClassA(&windowClass))
        return 1;
    HWND hWnd = CreateWindowA("MinimalWindow", "Minimal", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, hInstance, nullptr);
    if (!hWnd)
        return 1;
    ShowWindow(hWnd, nShowCmd);
    UpdateWindow(hWnd);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
