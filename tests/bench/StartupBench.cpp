// Starts three programs in turn, round after round: the time from the start to
// the first visible top-level window, and the peak working set once the
// program has settled (whatever it does by itself after start-up included).
// The first two are yardsticks for the third: the bare smallest program with
// a main window, and the floor, the program's own least (the smallest window
// after the system libraries the program loads and the waits its creation
// must make). Prints each round, min/median/max, and the program's ratios.
//   bench_startup ROUNDS SETTLE_MS BARE_COMMAND FLOOR_COMMAND PROGRAM_COMMAND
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
    std::string commandLine = program;
    const Clock::time_point start = Clock::now();
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", program.c_str(), GetLastError());
        return false;
    }
    HWND hMain = nullptr;
    const Clock::time_point giveUp = start + std::chrono::seconds(60);
    while (!(hMain = FindMainWindow(process.dwProcessId)) && Clock::now() < giveUp &&
           WaitForSingleObject(process.hProcess, 2) == WAIT_TIMEOUT) {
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

struct Spread
{
    double dMin, dMedian, dMax;
};

Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double dMedian = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), dMedian, values.back()};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: bench_startup ROUNDS SETTLE_MS BARE_COMMAND FLOOR_COMMAND PROGRAM_COMMAND\n");
        return 2;
    }
    const int nRounds = std::max(1, std::atoi(argv[1]));
    const DWORD dwSettleMs = static_cast<DWORD>(std::max(0, std::atoi(argv[2])));
    const int kCount = 3;
    const std::string programs[kCount] = {argv[3], argv[4], argv[5]};
    const char* const names[kCount] = {"bare window", "floor", "KT47Config"};

    // One start of each that is not counted: the first start reads the files from disk.
    for (const std::string& program : programs) {
        Measurement warmUp;
        if (!Measure(program, dwSettleMs, warmUp))
            return 1;
    }
    std::vector<double> startupMs[kCount], peakMb[kCount];
    for (int nRound = 1; nRound <= nRounds; ++nRound) {
        for (int i = 0; i < kCount; ++i) {
            Measurement m;
            if (!Measure(programs[i], dwSettleMs, m))
                return 1;
            startupMs[i].push_back(m.dStartupMs);
            peakMb[i].push_back(m.dPeakMb);
            std::printf("round %d  %-12s start-up %7.1f ms  peak working set %6.1f MB\n", nRound, names[i],
                        m.dStartupMs, m.dPeakMb);
        }
    }
    std::printf("over %d rounds, min / median / max:\n", nRounds);
    Spread startup[kCount], memory[kCount];
    for (int i = 0; i < kCount; ++i) {
        startup[i] = SpreadOf(startupMs[i]);
        memory[i] = SpreadOf(peakMb[i]);
        std::printf("%-12s start-up %7.1f / %7.1f / %7.1f ms  peak working set %6.1f MB (median)\n", names[i],
                    startup[i].dMin, startup[i].dMedian, startup[i].dMax, memory[i].dMedian);
    }
    // Round by round, each program started right after its yardsticks.
    for (int nYardstick : {1, 0}) {
        std::vector<double> ratios;
        for (int nRound = 0; nRound < nRounds; ++nRound)
            ratios.push_back(startupMs[2][nRound] / startupMs[nYardstick][nRound]);
        const Spread ratio = SpreadOf(ratios);
        std::printf("start-up ratio to the %-11s %.2f / %.2f / %.2f, of the medians %.2f (goal at most %s)\n",
                    names[nYardstick], ratio.dMin, ratio.dMedian, ratio.dMax,
                    startup[2].dMedian / startup[nYardstick].dMedian, nYardstick == 1 ? "1.2" : "1.5");
    }
    std::printf("memory %+.1f MB to the bare window, ratio %.2f (goal at most 30 MB more)\n",
                memory[2].dMedian - memory[0].dMedian, memory[2].dMedian / memory[0].dMedian);
    std::fflush(stdout);
    return 0;
}
