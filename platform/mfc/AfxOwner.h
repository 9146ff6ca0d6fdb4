#pragma once
#include <windows.h>

// The owner of a message box or modal dialog. Given a parent, its top-level
// window; given none, the application's main window. When this thread already
// shows a modal window over that owner, the new one is owned by it instead, so
// that closing the new one leaves the earlier one modal. Null without a main
// window.
HWND AfxGetModalOwner(HWND hParent);
