#pragma once
#include "platform/mfc/CString.h"
#include <functional>
#include <windows.h>

// Every message box the program shows passes through here, so that a test can
// see what the user would have seen and answer in the user's place.
struct AfxUserPrompt
{
    UINT nTextId = 0;       // string table id, 0 when shown by text
    CString strText;
    CString strCaption;
    UINT nType = MB_OK;
    HWND hOwner = nullptr;
};

using AfxUserResponder = std::function<int(const AfxUserPrompt&)>;

// Installs a responder for every thread; an empty one restores the real boxes.
void AfxSetUserResponder(AfxUserResponder responder);

int AfxShowMessageBox(const AfxUserPrompt& prompt);
