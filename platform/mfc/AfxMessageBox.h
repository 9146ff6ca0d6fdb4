#pragma once
#include "platform/mfc/CString.h"
#include <windows.h>

// Message boxes with the application's name as caption, owned as AfxGetModalOwner says.
int AfxMessageBox(LPCSTR pszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string nIDPrompt of the current resource module.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// The same on a text given directly.
CString AfxFormatText(LPCSTR pszFormat, LPCSTR psz1, LPCSTR psz2 = nullptr);
