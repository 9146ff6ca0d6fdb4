#pragma once
#include <windows.h>

// Starts OLE on the calling thread (the folder browser needs it); FALSE when it cannot.
BOOL AfxOleInit();
// The program hosts no controls; nothing to prepare.
inline void AfxEnableControlContainer() {}
