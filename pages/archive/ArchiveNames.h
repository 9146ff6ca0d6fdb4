#pragma once
#include "platform/mfc/CString.h"
#include <windows.h>
#include <string>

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

// A device file's path below "/DATA/": its directory's name, "/" and its own
// name, or its name alone when it lies in "/DATA/" (an empty directory).
CString ArchivePath(const CString& strDirectory, const CString& strName);

// A name from the device may become one file name in a local folder under
// that very name: nothing that leaves the folder, names a device, cannot be a
// file name or would lose its trailing dots or spaces.
BOOL IsSafeLocalName(const CString& strName);

// A local path as Windows tells paths apart, without regard to letter case:
// two paths with the same key name one file.
std::wstring FileSystemKey(const CString& strPath);

// A local folder name made of parts between separators, each a safe name,
// with at least one part.
BOOL IsSafeLocalFolder(const CString& strFolder);

// The merged archive's file name for a local time: month, day, hour, minute.
CString MergedFileName(const SYSTEMTIME& time);
