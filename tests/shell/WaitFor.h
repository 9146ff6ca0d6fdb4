#pragma once
#include <chrono>
#include <thread>

// Polls until the condition holds; false when the time is up first.
template <class Condition>
bool WaitFor(Condition condition, int nMilliseconds = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMilliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
