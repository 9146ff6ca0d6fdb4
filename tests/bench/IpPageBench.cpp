// Times loads and saves of the IP page against simulated devices, over Modbus
// TCP and over USB, each beside the least time the device protocol allows;
// prints the figures and judges nothing. Run by scripts/bench-pages inside
// both labs. With "--show tcp" or "--show usb" it loads once, prints "ready"
// and keeps the page up for a screenshot.
#include "pages/IpPageDriver.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

// What the device protocol itself costs, whatever the program does.
constexpr double CONNECT_PAUSE_S = 1.0;      // every Modbus TCP connect waits first
constexpr double STORE_WAIT_S = 2.0;         // between the two writes of the save register
constexpr double WAIT_TICK_S = 0.05;         // the first look of the waiting timer
constexpr double READ_TIMEOUT_S = 0.05;      // a USB read asked for more than the reply holds
constexpr double BYTE_TIME_S = 10.0 / 115200;

// Bytes on the serial line, request and reply: the load's read, and the save's
// four blocks, the store's write of 1, one read of the save register and the write of 2.
constexpr int LOAD_LINE_BYTES = 8 + 95;
constexpr int SAVE_LINE_BYTES = (31 + 8) + (11 + 8) + (13 + 8) + (37 + 8) + (11 + 8) + (8 + 7) + (11 + 8);
// The save's reads that wait out the read time-out: the web port block and the poll.
constexpr int SAVE_FULL_READS = 2;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double Time(const std::function<void()>& start, const std::function<bool()>& done)
{
    const Clock::time_point t0 = Clock::now();
    start();
    if (!PumpUntil(done, IpPageDriver::OPERATION_WAIT_MS))
        return -1.0;
    return Seconds(Clock::now() - t0);
}

void Print(const char* pszWhat, double dSeconds, double dFloor)
{
    std::printf("%-14s %6.3f s   floor %6.3f s   above it %6.3f s\n", pszWhat, dSeconds, dFloor, dSeconds - dFloor);
}

void Bench(IpPageDriver& driver, const char* pszTransport, double dLoadFloor, double dSaveFloor, int nRounds)
{
    for (int i = 0; i < nRounds; ++i) {
        IpPageDriver::SetValue(IP_ROW_MAC_ADDRESS, "");
        const double dLoad = Time([&] { driver.Click(ip_page::BUTTON_LOAD); }, IpPageDriver::Loaded);
        const size_t nShown = driver.Messages().size();
        const double dSave = Time([&] { driver.Click(ip_page::BUTTON_SAVE); },
                                  [&] { return driver.Messages().size() > nShown && IpPageDriver::Idle(); });
        const std::string strLoad = std::string(pszTransport) + " load";
        const std::string strSave = std::string(pszTransport) + " save";
        Print(strLoad.c_str(), dLoad, dLoadFloor);
        Print(strSave.c_str(), dSave, dSaveFloor);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool bShow = argc > 2 && std::strcmp(argv[1], "--show") == 0;
    const int nRounds = !bShow && argc > 1 ? std::atoi(argv[1]) : 3;
    LabControl lab;
    lab.Reset(1);
    SerialLab::Prepare(1);
    IpPageDriver driver;
    if (bShow) {
        if (std::strcmp(argv[2], "usb") == 0)
            driver.UseUsb(1);
        else
            driver.UseTcp(lab.Address(0));
        if (!driver.LoadByRequest())
            return 1;
        std::printf("ready\n");
        std::fflush(stdout);
        PumpUntil([] { return false; }, 20000);
        return 0;
    }
    driver.UseTcp(lab.Address(0));
    Bench(driver, "Modbus TCP", CONNECT_PAUSE_S, CONNECT_PAUSE_S + STORE_WAIT_S, nRounds);
    driver.UseUsb(1);
    Bench(driver, "USB", WAIT_TICK_S + LOAD_LINE_BYTES * BYTE_TIME_S,
          WAIT_TICK_S + SAVE_FULL_READS * READ_TIMEOUT_S + SAVE_LINE_BYTES * BYTE_TIME_S, nRounds);
    return 0;
}
