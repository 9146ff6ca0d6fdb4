#pragma once
#include "platform/mfc/CString.h"
#include <functional>
#include <windows.h>

// Every message box and modal dialog the program shows passes through here, so
// that a test can see what the user would have seen and answer in the user's
// place.
enum class AfxPromptKind
{
    MessageBox,
    Dialog,          // a dialog from a template, live in hDialog while the responder runs
    FolderBrowser,   // the shell's folder browser; the answer's folder goes in strReply
};

struct AfxUserPrompt
{
    UINT nTextId = 0;       // string table id, 0 when shown by text
    CString strText;
    CString strCaption;     // empty: the system's default caption
    UINT nType = MB_OK;
    HWND hOwner = nullptr;
    AfxPromptKind kind = AfxPromptKind::MessageBox;
    UINT nDialogId = 0;     // template id of a dialog
    HWND hDialog = nullptr; // the dialog's window: a responder types into its controls
    CString strReply;       // what a responder answers beyond the button
};

// A responder's answer that leaves a dialog to run its own course (a progress
// dialog ends itself or is ended by its page).
const int AfxLetDialogRun = -2;

// Returns the button pressed (IDOK, IDCANCEL, ...). May change the prompt's strReply.
using AfxUserResponder = std::function<int(AfxUserPrompt&)>;

// Installs a responder for every thread; an empty one restores the real boxes.
void AfxSetUserResponder(AfxUserResponder responder);

// Shows a message box, or asks the responder. A prompt without owner gets the
// owner of AfxGetModalOwner.
int AfxShowMessageBox(const AfxUserPrompt& prompt);

// Asks the responder for the user's answer: FALSE when none is installed or it
// lets the dialog run.
BOOL AfxAnswerForUser(AfxUserPrompt& prompt, int& nAnswer);
