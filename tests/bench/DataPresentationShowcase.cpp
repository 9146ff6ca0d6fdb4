// Shows the data presentation page filled from a simulated device, on a
// screen, for a screenshot: the program's navigation does not reach the page.
// Run by scripts/show-data in the lab; prints "ready" once the values are in.
#include "support/LabControl.h"
#include "support/MessagePump.h"
#include "support/SimulatedChannels.h"
#include "pages/data/CData_Presentation.h"
#include "platform/mfc/CWinApp.h"
#include "widgets/CommMode.h"
#include <cstdio>
#include <string>

namespace {

// Units for codes 0, 1 and 2: kW, degrees Celsius and per cent.
void WriteUnitsFile()
{
    const char szUnits[] = "<units>\n"
                           "  <unit><val1>U+006B</val1><val2>U+0057</val2></unit>\n"
                           "  <unit><val1>U+00B0</val1><val2>U+0043</val2></unit>\n"
                           "  <unit><val2>U+0025</val2></unit>\n"
                           "</units>\n";
    ::CreateDirectoryA("D:\\Dravo", nullptr);
    HANDLE hFile = ::CreateFileA(CData_Presentation::kUnitsFilePath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                 nullptr);
    DWORD dwWritten = 0;
    ::WriteFile(hFile, szUnits, sizeof szUnits - 1, &dwWritten, nullptr);
    ::CloseHandle(hFile);
}

} // namespace

int main()
{
    WriteUnitsFile();
    LabControl lab;
    lab.Reset(1);
    lab.Send(ChannelStates({2, 1, 3, 1, 1, 1}, 0));
    lab.Send("data 0 4607 4");
    lab.Send("data 0 4378 0 1 2 0");
    lab.Send("data 0 4175 5000 2 6");
    lab.Send("datatext 0 4178 8 Boiler flow");
    lab.Send("datatext 0 4186 8 Return");
    lab.Send("datatext 0 4194 8 Pump 3");
    lab.Send("datatext 0 4202 8 Tank level");
    lab.Send("datatext 0 4210 8 Outdoor");
    lab.Send("data 0 5000 0x4148 0 0x41A0 0 0x42C8 0x8000 0x3F80 0");

    std::atomic<int> nCommMode{1};
    RegisterMainWindow(nCommMode);
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), "KT47Config - data presentation",
                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    CData_Presentation page;
    page.Create(&host);
    page.KillTimer(13);
    page.SetDevice(lab.Address(0));
    page.SetSelectedButton(5);
    page.SetLoadRequest(1);
    CRect rect;
    host.GetClientRect(&rect);
    page.MoveWindow(&rect);
    page.ShowWindow(SW_SHOW);
    page.SendMessage(WM_TIMER, 9);
    PumpUntil([] { return !CData_Presentation::IsReading(); }, 120000);
    page.SendMessage(WM_TIMER, 13);
    PumpUntil([] { return !CData_Presentation::IsReading(); }, 120000);
    std::printf("ready\n");
    std::fflush(stdout);
    PumpUntil([] { return false; }, 60000);
    UnregisterMainWindow(nCommMode);
    return 0;
}
