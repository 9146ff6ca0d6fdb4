// Shows the program to whoever runs scripts/run without a display: starts it,
// waits for the automatic search to fill the device list, chooses the first
// device, opens the IP page and then the serial page, each loaded from that
// device. At each view it prints "view NAME" and waits for a line on its
// standard input (the script takes the screenshot meanwhile); a message box
// on the way is printed as "message TEXT" and answered. Ends the program.
//   demo_tour PROGRAM.exe DEVICES
#include "support/ProgramPages.h"
#include "support/MessagePump.h"
#include "res/resource.h"
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Pause(const char* pszView)
{
    std::printf("view %s\n", pszView);
    std::fflush(stdout);
    char szLine[64];
    if (!std::fgets(szLine, sizeof szLine, stdin))
        std::exit(1);
}

void Report(const RunningProgram& program, const std::string& strMessage)
{
    if (strMessage.empty())
        return;
    std::printf("message %s\n", strMessage.c_str());
    std::fflush(stdout);
    if (HWND hBox = FindMessageBox(program))
        PostMessageA(hBox, WM_COMMAND, IDOK, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: demo_tour PROGRAM.exe DEVICES\n");
        return 2;
    }
    const int nDevices = std::atoi(argv[2]);
    RunningProgram program(argv[1]);
    HWND hMain = program.WaitForTopWindow(false);
    if (!hMain) {
        std::fprintf(stderr, "demo_tour: the program showed no main window\n");
        return 1;
    }
    HWND hGrid = nullptr;
    if (!PumpUntil([&] { return DeviceListRows(hGrid = ShownPageGrid(hMain)) >= nDevices; }, 30000))
        std::fprintf(stderr, "demo_tour: the device list shows fewer than %d devices\n", nDevices);
    Pause("device-list");

    if (hGrid)
        Click(hGrid, DeviceListRow(1));
    ShowPage(hMain, IDC_NAV_ETHERNET);
    Report(program, WaitForPageOperation(program));
    Pause("ip-page");

    ShowPage(hMain, IDC_NAV_SERIAL_PORT);
    Report(program, WaitForPageOperation(program));
    Pause("serial-page");
    return program.Close() ? 0 : 1;
}
