#include "pages/archive/ArchiveNames.h"
#include "comm/CCommonWnds.h"
#include "res/resource.h"
#include <cstring>

namespace {

const int kMaxUserLength = 10;
const int kMaxPasswordLength = 15;
const int kMinFtpPort = 20;
const int kMaxFtpPort = 65535;

BOOL IsReservedDeviceName(const CString& strName)
{
    // Windows reaches a device by these names whatever extension follows.
    CString strBase = strName;
    const int nDot = strBase.Find('.');
    if (nDot >= 0)
        strBase = strBase.Left(nDot);
    strBase.TrimRight();
    strBase.MakeUpper();
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* pszDevice : kDevices) {
        if (strBase == pszDevice)
            return TRUE;
    }
    if (strBase.GetLength() == 4 && (strBase.Left(3) == "COM" || strBase.Left(3) == "LPT"))
        return strBase[3] >= '0' && strBase[3] <= '9';
    return FALSE;
}

} // namespace

BOOL IsMovableFileName(const CString& strName)
{
    if (strName.GetLength() < 12)
        return TRUE;
    const CString strMark = strName.Mid(9, 3);
    return strMark != "RRR" && strMark != "D__";
}

UINT CheckLoginTexts(const CString& strUser, const CString& strPassword, const CString& strPort, int& nPort)
{
    nPort = CCommonWnds::TextToNumber(strPort);
    if (strUser.GetLength() > kMaxUserLength)
        return IDS_USER_NAME_TOO_LONG;
    if (strUser.IsEmpty())
        return IDS_FIELDS_EMPTY;
    if (strPassword.GetLength() > kMaxPasswordLength)
        return IDS_PASSWORD_TOO_LONG;
    if (strPassword.IsEmpty())
        return IDS_FIELDS_EMPTY;
    if (nPort < kMinFtpPort || nPort > kMaxFtpPort)
        return IDS_FTP_PORT_OUT_OF_RANGE;
    return 0;
}

CString LocalFolderName(const CString& strDirectory)
{
    return (CString("/DATA/") + strDirectory).Right(4);
}

BOOL IsSafeLocalName(const CString& strName)
{
    // Windows drops trailing dots: a name of dots only is the folder itself or one above it.
    int nDots = 0;
    while (nDots < strName.GetLength() && strName[nDots] == '.')
        ++nDots;
    if (nDots == strName.GetLength())
        return FALSE;
    for (int i = 0; i < strName.GetLength(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(strName[i]);
        if (ch < 0x20 || ch == 0x7F || std::strchr("\\/:*?\"<>|", ch) != nullptr)
            return FALSE;
    }
    return !IsReservedDeviceName(strName);
}

BOOL IsSafeLocalFolder(const CString& strFolder)
{
    CString strPart;
    for (int i = 0; i <= strFolder.GetLength(); ++i) {
        const char ch = i < strFolder.GetLength() ? strFolder[i] : '/';
        if (ch != '/' && ch != '\\') {
            strPart += ch;
            continue;
        }
        if (!strPart.IsEmpty() && !IsSafeLocalName(strPart))
            return FALSE;
        strPart.Empty();
    }
    return !strFolder.IsEmpty();
}

CString MergedFileName(const SYSTEMTIME& time)
{
    CString strName;
    strName.Format("%02i%02i%02i%02i.DBF", time.wMonth, time.wDay, time.wHour, time.wMinute);
    return strName;
}
