#include "widgets/CommMode.h"
#include <mutex>

namespace {

// The lock spans each read, so the frame cannot be withdrawn (and then freed)
// between a worker's check and its read of the mode.
std::mutex g_lockMainWindow;
const std::atomic<int>* g_pCommMode = nullptr;

} // namespace

int GetCommMode()
{
    std::lock_guard<std::mutex> lock(g_lockMainWindow);
    return g_pCommMode ? g_pCommMode->load() : COMM_MODE_MODBUS_TCP;
}

BOOL IsMainWindowAlive()
{
    std::lock_guard<std::mutex> lock(g_lockMainWindow);
    return g_pCommMode != nullptr;
}

void RegisterMainWindow(const std::atomic<int>& nCommMode)
{
    std::lock_guard<std::mutex> lock(g_lockMainWindow);
    g_pCommMode = &nCommMode;
}

void UnregisterMainWindow(const std::atomic<int>& nCommMode)
{
    std::lock_guard<std::mutex> lock(g_lockMainWindow);
    // A frame that never became the main window withdraws nothing.
    if (g_pCommMode == &nCommMode)
        g_pCommMode = nullptr;
}
