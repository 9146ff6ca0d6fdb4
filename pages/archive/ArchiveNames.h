#pragma once
#include "platform/mfc/CString.h"
#include <windows.h>

// Rules of the archive page that need neither windows nor FTP.

// A device file is offered for download unless its 10th to 12th characters
// mark it as a file the device still writes or has marked deleted.
BOOL IsMovableFileName(const CString& strName);

// The login fields: 0 when they may be used, otherwise the id of the message
// for the first refused field. The port is converted even when refused.
UINT CheckLoginTexts(const CString& strUser, const CString& strPassword, const CString& strPort, int& nPort);

// The local folder of a device directory: the last four characters of its
// remote path "/DATA/" + name.
CString LocalFolderName(const CString& strDirectory);

// A name from the device may become one file name in a local folder: nothing
// that leaves the folder, names a device or cannot be a file name.
BOOL IsSafeLocalName(const CString& strName);

// A local folder name made of parts between separators, each a safe name.
BOOL IsSafeLocalFolder(const CString& strFolder);

// The merged archive's file name for a local time: month, day, hour, minute.
CString MergedFileName(const SYSTEMTIME& time);
