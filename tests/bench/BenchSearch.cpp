// Times a search over many simulated devices answering at once; prints the
// figures and judges nothing. Run by scripts/bench-search in the lab.
#include "support/LabControl.h"
#include "comm/CEthernetConnection.h"
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv)
{
    // The defaults are 256 devices and 3 rounds; an argument that is not a number gives 0.
    const int nDevices = argc > 1 ? std::atoi(argv[1]) : 256;
    const int nRounds = argc > 2 ? std::atoi(argv[2]) : 3;
    LabControl lab;
    lab.Reset(nDevices);
    CEthernetConnection connection;
    // A nonzero result means the search sockets could not be set up, and the program exits with 1.
    if (connection.CreateSearchSockets(UDP_SEARCH_PORT, FD_WRITE, SO_BROADCAST) != 0)
        return 1;
    int nAllFound = 1;
    for (int nRound = 1; nRound <= nRounds; ++nRound) {
        // The table is emptied each round so that each round's count starts from zero.
        connection.ClearDeviceTable();
        // The count grows with each answer taken; a watcher notes when it last grew.
        std::atomic<bool> bDone{false};
        // Written by the watcher thread and read only after join, which orders the two accesses.
        Clock::time_point tLastAnswer;
        std::thread watcher([&] {
            int nSeen = 0;
            while (!bDone) {
                const int nCount = connection.m_nDeviceCount;
                if (nCount != nSeen) {
                    nSeen = nCount;
                    tLastAnswer = Clock::now();
                }
                std::this_thread::yield();
            }
        });
        const Clock::time_point tRequest = Clock::now();
        // If no answer arrives, the time from request to last answer stays at 0.
        tLastAnswer = tRequest;
        const int nSent = connection.SendSearchRequest(UDP_SEARCH_PORT, htonl(INADDR_BROADCAST));
        // Answers are collected only when the send returns 0.
        if (nSent == 0)
            connection.CollectSearchAnswers();
        const Clock::time_point tEnd = Clock::now();
        bDone = true;
        watcher.join();
        const int nFound = connection.GetDeviceCount();
        // Drops to 0 for good at the first round whose count differs from nDevices, which makes
        // the exit code 2.
        nAllFound = nAllFound && nFound == nDevices;
        std::printf("round %d: found %d of %d devices; request to end of collection %.0f ms; "
                    "request to last answer %.0f ms; last answer to end %.0f ms\n",
                    nRound, nFound, nDevices, Milliseconds(tEnd - tRequest), Milliseconds(tLastAnswer - tRequest),
                    Milliseconds(tEnd - tLastAnswer));
        std::fflush(stdout);
    }
    return nAllFound ? 0 : 2;
}
