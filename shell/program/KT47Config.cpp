// The program's static objects, in the order in which they must come to life:
// the window-less page host first (its pages reset their shared state), then
// the application with its language, then the guard, which creates the mutex.
// They end in the reverse order: the mutex is closed first.
#include "shell/CConfigApp.h"
#include "shell/CInstanceGuard.h"
#include "shell/CRightListView.h"

CRightListView g_rightListView;
CConfigApp g_app;
CInstanceGuard g_instanceGuard(g_szInstanceMutexName);
