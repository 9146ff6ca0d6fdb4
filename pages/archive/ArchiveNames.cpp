#include "pages/archive/ArchiveNames.h"
#include "comm/CCommonWnds.h"
#include "res/resource.h"
#include <cstring>

namespace {

const int kMaxUserLength = 10;
const int kMaxPasswordLength = 15;
const int kMinFtpPort = 20;
const int kMaxFtpPort = 65535;

std::wstring Widen(const CString& strText)
{
    const int nLength = ::MultiByteToWideChar(CP_ACP, 0, strText, strText.GetLength(), nullptr, 0);
    std::wstring strWide(static_cast<size_t>(nLength), L'\0');
    if (nLength > 0)
        ::MultiByteToWideChar(CP_ACP, 0, strText, strText.GetLength(), &strWide[0], nLength);
    return strWide;
}

std::wstring UpperCase(std::wstring strText)
{
    if (!strText.empty())
        ::LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, strText.c_str(), static_cast<int>(strText.size()),
                       &strText[0], static_cast<int>(strText.size()));
    return strText;
}

// Read as Windows reads the name, in the ANSI code page: a superscript digit
// after "COM" or "LPT" names a port too.
BOOL IsReservedDeviceName(const CString& strName)
{
    // Windows reaches a device by these names whatever extension follows.
    std::wstring strBase = UpperCase(Widen(strName));
    strBase = strBase.substr(0, strBase.find(L'.'));
    strBase.erase(strBase.find_last_not_of(L' ') + 1);
    static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* pszDevice : kDevices) {
        if (strBase == pszDevice)
            return TRUE;
    }
    if (strBase.size() != 4 || (strBase.compare(0, 3, L"COM") != 0 && strBase.compare(0, 3, L"LPT") != 0))
        return FALSE;
    const wchar_t chPort = strBase[3];
    return (chPort >= L'0' && chPort <= L'9') || chPort == L'\u00B9' || chPort == L'\u00B2' || chPort == L'\u00B3';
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

CString ArchivePath(const CString& strDirectory, const CString& strName)
{
    return strDirectory.IsEmpty() ? strName : strDirectory + "/" + strName;
}

BOOL IsSafeLocalName(const CString& strName)
{
    // Windows drops trailing dots and spaces: "a.DBF." would become "a.DBF",
    // and a name of dots only the folder itself or the one above it.
    if (strName.IsEmpty())
        return FALSE;
    const char chLast = strName[strName.GetLength() - 1];
    if (chLast == '.' || chLast == ' ')
        return FALSE;
    for (int i = 0; i < strName.GetLength(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(strName[i]);
        if (ch < 0x20 || ch == 0x7F || std::strchr("\\/:*?\"<>|", ch) != nullptr)
            return FALSE;
    }
    return !IsReservedDeviceName(strName);
}

// Separators alone name no folder: the files would land in the destination
// itself, over the files of "/DATA/" of the same names.
BOOL IsSafeLocalFolder(const CString& strFolder)
{
    CString strPart;
    BOOL bNamed = FALSE;
    for (int i = 0; i <= strFolder.GetLength(); ++i) {
        const char ch = i < strFolder.GetLength() ? strFolder[i] : '/';
        if (ch != '/' && ch != '\\') {
            strPart += ch;
            continue;
        }
        if (!strPart.IsEmpty() && !IsSafeLocalName(strPart))
            return FALSE;
        bNamed = bNamed || !strPart.IsEmpty();
        strPart.Empty();
    }
    return bNamed;
}

std::wstring FileSystemKey(const CString& strPath)
{
    return UpperCase(Widen(strPath));
}

CString MergedFileName(const SYSTEMTIME& time)
{
    CString strName;
    strName.Format("%02i%02i%02i%02i.DBF", time.wMonth, time.wDay, time.wHour, time.wMinute);
    return strName;
}
