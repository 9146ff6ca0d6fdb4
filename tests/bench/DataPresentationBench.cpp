// Times a full load and a refresh of the data presentation page on a device
// with 100 present channels of 25 values each, beside the same number of bare
// Modbus TCP reads by the transport alone. Prints the figures and judges
// nothing. Run by scripts/bench-data in the lab.
#include "support/LabControl.h"
#include "support/MessagePump.h"
#include "comm/CEthernetConnection.h"
#include "pages/data/CData_Presentation.h"
#include "platform/mfc/CWinApp.h"
#include "widgets/CommMode.h"
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kValuesPerChannel = 25;
// ConnectModbusTcp waits this long before it connects, in every load and refresh.
constexpr double kConnectPauseMs = 1000.0;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

size_t RequestCount(LabControl& lab)
{
    std::istringstream log(lab.Send("tcplog 0"));
    size_t nCount = 0;
    std::string strRequest;
    while (log >> strRequest)
        ++nCount;
    return nCount;
}

// Times one worker of the page, from the timer tick to its end.
double RunWorker(CData_Presentation& page, int nTimer)
{
    const auto tStart = Clock::now();
    page.SendMessage(WM_TIMER, nTimer);
    PumpUntil([] { return !CData_Presentation::IsReading(); }, 600000);
    return Milliseconds(Clock::now() - tStart);
}

double BareReads(DWORD dwDevice, size_t nReads)
{
    CEthernetConnection connection;
    connection.ConnectModbusTcp(502, dwDevice);
    const auto tStart = Clock::now();
    for (size_t i = 0; i < nReads; ++i)
        connection.GetResponseWord(RegisterRange{5000 + static_cast<int>(i % 50), 1},
                                   CEthernetConnection::WrapTransactionId(static_cast<int>(i % 0xFFFF) + 1), dwDevice);
    const double dMs = Milliseconds(Clock::now() - tStart);
    connection.Close();
    return dMs;
}

void Report(const char* pszWhat, double dPageMs, size_t nReads, double dBareMs)
{
    std::printf("%-8s %6zu reads: page %8.0f ms (%8.0f ms without the connect pause), bare reads %8.0f ms, "
                "%.3f ms a read\n",
                pszWhat, nReads, dPageMs, dPageMs - kConnectPauseMs, dBareMs, dBareMs / nReads);
}

} // namespace

int main()
{
    LabControl lab;
    lab.Reset(1);
    const DWORD dwDevice = lab.Address(0);
    lab.Send("data 0 4172 1");
    lab.Send("data 0 4607 " + std::to_string(kValuesPerChannel));
    std::string strUnits = "data 0 4378";
    std::string strValues = "data 0 5000";
    for (int k = 0; k < kValuesPerChannel; ++k) {
        strUnits += " " + std::to_string(k % 3);
        strValues += " 0 " + std::to_string(k);
    }
    lab.Send(strUnits);
    lab.Send(strValues);
    lab.Send("data 0 4175 5000 2 4");

    std::atomic<int> nCommMode{1};
    RegisterMainWindow(nCommMode);
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), "data page", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 800, 600,
                  nullptr, nullptr);
    CData_Presentation page;
    page.Create(&host);
    page.KillTimer(9);
    page.KillTimer(13);
    page.SetDevice(dwDevice);
    page.SetSelectedButton(5);
    page.SetLoadRequest(1);

    const double dLoadMs = RunWorker(page, 9);
    const size_t nLoadReads = RequestCount(lab);
    const double dRefreshMs = RunWorker(page, 13);
    const size_t nRefreshReads = RequestCount(lab) - nLoadReads;
    std::printf("100 channels, %d values each, %d values in all\n", kValuesPerChannel, 100 * kValuesPerChannel);
    Report("load", dLoadMs, nLoadReads, BareReads(dwDevice, nLoadReads));
    Report("refresh", dRefreshMs, nRefreshReads, BareReads(dwDevice, nRefreshReads));
    UnregisterMainWindow(nCommMode);
    return 0;
}
