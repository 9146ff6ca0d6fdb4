// The program's static objects, in the program's order, for tests that start
// the application inside the test. The guard has a name of its own per process.
#include "shell/CConfigApp.h"
#include "shell/CInstanceGuard.h"
#include "shell/CRightListView.h"
#include <string>

namespace {
std::string GuardName()
{
    return "Local\\KT47ShellTest-" + std::to_string(GetCurrentProcessId());
}
} // namespace

CRightListView g_rightListView;
CConfigApp g_app;
CInstanceGuard g_instanceGuard(GuardName().c_str());
