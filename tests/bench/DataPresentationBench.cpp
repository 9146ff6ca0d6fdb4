// Times a full load and a refresh of the data presentation page on a device
// with 100 present channels of 25 values each, beside the same number of bare
// Modbus TCP reads by the transport alone and by the least a client does for
// them under the same limits, round after round. Prints the time a read takes
// to each, min/median/max, and the ratios to the minimal client; judges
// nothing. Run by scripts/bench-data in the lab.
#include "support/LabControl.h"
#include "support/MessagePump.h"
#include "comm/CEthernetConnection.h"
#include "pages/data/CData_Presentation.h"
#include "platform/mfc/CWinApp.h"
#include "widgets/CommMode.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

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

// The least a client does for the same reads within the transport's limits:
// a blocking socket whose own send and receive time-outs are those limits,
// one send and one receive a read, and nothing else.
double MinimalClientReads(DWORD dwDevice, size_t nReads)
{
    SOCKET hSocket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const DWORD dwSendMs = 4000;
    const DWORD dwReceiveMs = 10000;
    ::setsockopt(hSocket, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&dwSendMs), sizeof dwSendMs);
    ::setsockopt(hSocket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&dwReceiveMs), sizeof dwReceiveMs);
    sockaddr_in device = {};
    device.sin_family = AF_INET;
    device.sin_port = htons(502);
    device.sin_addr.s_addr = dwDevice;
    ::connect(hSocket, reinterpret_cast<const sockaddr*>(&device), sizeof device);
    const auto tStart = Clock::now();
    for (size_t i = 0; i < nReads; ++i) {
        const int nRegister = 5000 + static_cast<int>(i % 50);
        const char request[12] = {0, static_cast<char>(i + 1), 0, 0, 0, 6, static_cast<char>(0xFF), 3,
                                  static_cast<char>(nRegister >> 8), static_cast<char>(nRegister & 0xFF), 0, 1};
        char response[256];
        ::send(hSocket, request, sizeof request, 0);
        ::recv(hSocket, response, sizeof response, 0);
    }
    const double dMs = Milliseconds(Clock::now() - tStart);
    ::closesocket(hSocket);
    return dMs;
}

struct Spread
{
    double dMin, dMedian, dMax;
};

Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return {values.front(), n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2, values.back()};
}

// Milliseconds a read, round by round.
struct Figures
{
    std::vector<double> load, refresh, transport, minimal;
};

void Report(const char* pszWhat, const std::vector<double>& perRead, const std::vector<double>& minimal)
{
    const Spread spread = SpreadOf(perRead);
    std::printf("%-34s %.3f / %.3f / %.3f ms a read", pszWhat, spread.dMin, spread.dMedian, spread.dMax);
    if (&perRead != &minimal) {
        std::vector<double> ratios;
        for (size_t i = 0; i < perRead.size(); ++i)
            ratios.push_back(perRead[i] / minimal[i]);
        const Spread ratio = SpreadOf(ratios);
        std::printf("   to the minimal client %.2f / %.2f / %.2f", ratio.dMin, ratio.dMedian, ratio.dMax);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    const int nRounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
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

    std::printf("100 channels, %d values each, %d values in all; %d rounds\n", kValuesPerChannel,
                100 * kValuesPerChannel, nRounds);
    Figures figures;
    for (int nRound = 1; nRound <= nRounds; ++nRound) {
        page.SetLoadRequest(1);
        size_t nBefore = RequestCount(lab);
        const double dLoadMs = RunWorker(page, 9) - kConnectPauseMs;
        const size_t nLoadReads = RequestCount(lab) - nBefore;
        nBefore += nLoadReads;
        const double dRefreshMs = RunWorker(page, 13) - kConnectPauseMs;
        const size_t nReads = RequestCount(lab) - nBefore;
        figures.load.push_back(dLoadMs / nLoadReads);
        figures.refresh.push_back(dRefreshMs / nReads);
        figures.transport.push_back(BareReads(dwDevice, nReads) / nReads);
        figures.minimal.push_back(MinimalClientReads(dwDevice, nReads) / nReads);
        std::printf("round %d: load %zu reads %.0f ms, refresh %zu reads %.0f ms (without the connect pauses)\n",
                    nRound, nLoadReads, dLoadMs, nReads, dRefreshMs);
    }
    std::printf("min / median / max:\n");
    Report("page, load", figures.load, figures.minimal);
    Report("page, refresh", figures.refresh, figures.minimal);
    Report("transport, bare reads", figures.transport, figures.minimal);
    Report("minimal client, same limits", figures.minimal, figures.minimal);
    std::printf("(goal: the transport's read at most 1.1 x the minimal client's)\n");
    UnregisterMainWindow(nCommMode);
    return 0;
}
