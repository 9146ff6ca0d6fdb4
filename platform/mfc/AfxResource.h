#pragma once
#include <windows.h>

// The one module that strings, menus, dialogs and bitmaps are loaded from;
// the language choice switches it to a satellite library.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hResource);
HINSTANCE AfxGetInstanceHandle();

// The application's name: string 57344 of the program itself, read before any
// language switch, used as the caption of message boxes without one.
LPCSTR AfxGetAppName();
