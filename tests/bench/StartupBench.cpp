// Starts two programs in turn, round after round: the time from the start to
// the first visible top-level window, and the peak working set once the
// program has settled (whatever it does by itself after start-up included).
// Prints each round, the medians and the second program's ratios to the first.
//   bench_startup ROUNDS SETTLE_MS BASELINE.exe PROGRAM.exe
#include <windows.h>
#include <psapi.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Measurement
{
    double dStartupMs = 0;
    double dPeakMb = 0;
};

// A visible top-level window of the process that is not a dialog box.
HWND FindMainWindow(DWORD dwProcessId)
{
    struct Search
    {
        DWORD dwProcessId;
        HWND hFound;
    } search = { dwProcessId, nullptr };
    EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* pSearch = reinterpret_cast<Search*>(lParam);
            DWORD dwOwner = 0;
            GetWindowThreadProcessId(hWnd, &dwOwner);
            char szClass[16] = "";
            GetClassNameA(hWnd, szClass, sizeof szClass);
            if (dwOwner != pSearch->dwProcessId || !IsWindowVisible(hWnd) || lstrcmpA(szClass, "#32770") == 0)
                return TRUE;
            pSearch->hFound = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

bool Measure(const std::string& program, DWORD dwSettleMs, Measurement& result)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string commandLine = "\"" + program + "\"";
    const Clock::time_point start = Clock::now();
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", program.c_str(), GetLastError());
        return false;
    }
    HWND hMain = nullptr;
    const Clock::time_point giveUp = start + std::chrono::seconds(60);
    while (!(hMain = FindMainWindow(process.dwProcessId)) && Clock::now() < giveUp &&
           WaitForSingleObject(process.hProcess, 10) == WAIT_TIMEOUT) {
    }
    result.dStartupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (hMain) {
        Sleep(dwSettleMs);
        PROCESS_MEMORY_COUNTERS counters = {};
        counters.cb = sizeof counters;
        if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters))
            result.dPeakMb = static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
        PostMessageA(hMain, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!hMain)
        std::fprintf(stderr, "%s showed no main window\n", program.c_str());
    return hMain != nullptr && result.dPeakMb > 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

const char* BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_startup ROUNDS SETTLE_MS BASELINE.exe PROGRAM.exe\n");
        return 2;
    }
    const int nRounds = std::max(1, std::atoi(argv[1]));
    const DWORD dwSettleMs = static_cast<DWORD>(std::max(0, std::atoi(argv[2])));
    const std::string programs[2] = { argv[3], argv[4] };

    // One start of each that is not counted: the first start reads the files from disk.
    for (const std::string& program : programs) {
        Measurement warmUp;
        if (!Measure(program, dwSettleMs, warmUp))
            return 1;
    }
    std::vector<double> startupMs[2], peakMb[2];
    for (int nRound = 1; nRound <= nRounds; ++nRound) {
        for (int i = 0; i < 2; ++i) {
            Measurement m;
            if (!Measure(programs[i], dwSettleMs, m))
                return 1;
            startupMs[i].push_back(m.dStartupMs);
            peakMb[i].push_back(m.dPeakMb);
            std::printf("round %d  %-20s start-up %7.1f ms  peak working set %6.1f MB\n", nRound,
                        BaseName(programs[i]), m.dStartupMs, m.dPeakMb);
        }
    }
    double medianMs[2], medianMb[2];
    for (int i = 0; i < 2; ++i) {
        medianMs[i] = Median(startupMs[i]);
        medianMb[i] = Median(peakMb[i]);
        std::printf("median     %-20s start-up %7.1f ms  peak working set %6.1f MB\n", BaseName(programs[i]),
                    medianMs[i], medianMb[i]);
    }
    std::printf("start-up ratio %.2f (goal at most 1.50)\n", medianMs[1] / medianMs[0]);
    std::printf("memory %+.1f MB, ratio %.2f (goal at most 30 MB more)\n", medianMb[1] - medianMb[0],
                medianMb[1] / medianMb[0]);
    std::fflush(stdout);
    return 0;
}
