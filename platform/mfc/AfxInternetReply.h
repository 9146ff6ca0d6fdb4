#pragma once
#include <windows.h>

// The code of the server reply WinInet read last on this thread (226, 426,
// ...), or 0 when WinInet hands out none, or none that starts with a code.
int AfxGetLastInternetReplyCode();
