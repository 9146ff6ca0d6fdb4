/*
 * Reads and writes a program's settings as registry values under HKEY_CURRENT_USER. The
 * constructor builds the root key path once. Each call opens its section through OpenSection,
 * queries or sets one value and closes the key again, so no handle outlives a call. A profile with
 * an empty root opens nothing, so reads fall back to their defaults and writes return FALSE.
 */
#include "platform/mfc/CProfile.h"
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/CWinApp.h"

CProfile::CProfile(LPCSTR pszRegistryKey, LPCSTR pszProfileName)
{
    // A null or empty registry key leaves m_strRoot empty, which marks "no profile"; for example,
    // key "MyKey" and profile "App" give "Software\MyKey\App".
    if (pszRegistryKey && *pszRegistryKey)
        m_strRoot = CString("Software\\") + pszRegistryKey + "\\" + pszProfileName;
}

CString CProfile::KeyPath(LPCSTR pszSection) const
{
    // A null or empty section gives the root itself; section "Recent" under the example above
    // gives "Software\MyKey\App\Recent".
    if (m_strRoot.IsEmpty() || !pszSection || !*pszSection)
        return m_strRoot;
    return m_strRoot + "\\" + pszSection;
}

HKEY CProfile::OpenSection(LPCSTR pszSection, bool bCreate) const
{
    if (m_strRoot.IsEmpty())
        return nullptr;
    HKEY hKey = nullptr;
    // Writing creates any missing keys and opens them for reading and writing; reading only opens
    // an existing key, read-only, so a missing section reads as defaults without creating
    // anything.
    const LONG nResult = bCreate
        ? ::RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath(pszSection), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_READ | KEY_WRITE, nullptr, &hKey, nullptr)
        : ::RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(pszSection), 0, KEY_READ, &hKey);
    // The caller must close any non-null key it gets back.
    return nResult == ERROR_SUCCESS ? hKey : nullptr;
}

UINT CProfile::GetInt(LPCSTR pszSection, LPCSTR pszEntry, int nDefault) const
{
    HKEY hKey = OpenSection(pszSection, false);
    // The default passes through as a UINT, so a default of -1 comes back as 0xFFFFFFFF.
    if (!hKey)
        return static_cast<UINT>(nDefault);
    DWORD dwType = 0;
    DWORD dwValue = 0;
    DWORD cbValue = sizeof dwValue;
    const LONG nResult = ::RegQueryValueExA(hKey, pszEntry, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue),
                                            &cbValue);
    ::RegCloseKey(hKey);
    // A value of another type or size, or a missing one, gives the default rather than partial
    // data.
    if (nResult != ERROR_SUCCESS || dwType != REG_DWORD || cbValue != sizeof dwValue)
        return static_cast<UINT>(nDefault);
    return dwValue;
}

BOOL CProfile::WriteInt(LPCSTR pszSection, LPCSTR pszEntry, int nValue) const
{
    HKEY hKey = OpenSection(pszSection, true);
    if (!hKey)
        return FALSE;
    // Negative values are stored as their two's-complement DWORD; -1 becomes 0xFFFFFFFF, which
    // GetInt returns unchanged as a UINT.
    const DWORD dwValue = static_cast<DWORD>(nValue);
    const LONG nResult = ::RegSetValueExA(hKey, pszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                                          sizeof dwValue);
    ::RegCloseKey(hKey);
    return nResult == ERROR_SUCCESS;
}

CString CProfile::GetString(LPCSTR pszSection, LPCSTR pszEntry, LPCSTR pszDefault) const
{
    const CString strDefault(pszDefault);
    HKEY hKey = OpenSection(pszSection, false);
    if (!hKey)
        return strDefault;
    char buffer[1024];
    DWORD dwType = 0;
    // One byte is held back, so the terminator written below always fits. A stored string longer
    // than 1023 bytes makes the query fail, and the default is returned.
    DWORD cbValue = sizeof buffer - 1;
    const LONG nResult = ::RegQueryValueExA(hKey, pszEntry, nullptr, &dwType, reinterpret_cast<BYTE*>(buffer),
                                            &cbValue);
    ::RegCloseKey(hKey);
    // Only REG_SZ is accepted; REG_EXPAND_SZ and other types give the default.
    if (nResult != ERROR_SUCCESS || dwType != REG_SZ)
        return strDefault;
    // Terminates at the byte count the registry returned, in case the stored data had no
    // terminator of its own.
    buffer[cbValue] = '\0';
    return CString(buffer);
}

BOOL CProfile::WriteString(LPCSTR pszSection, LPCSTR pszEntry, LPCSTR pszValue) const
{
    HKEY hKey = OpenSection(pszSection, true);
    if (!hKey)
        return FALSE;
    LONG nResult;
    if (pszValue)
        nResult = ::RegSetValueExA(hKey, pszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue),
                                   static_cast<DWORD>(lstrlenA(pszValue) + 1));
    else
        nResult = ::RegDeleteValueA(hKey, pszEntry);
    ::RegCloseKey(hKey);
    return nResult == ERROR_SUCCESS;
}

CProfile AfxGetProfile()
{
    // The application names its key once, at start-up, before any worker runs.
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pszRegistryKey)
        return CProfile(pApp->m_pszRegistryKey, pApp->m_pszProfileName);
    // This fallback keeps settings under the same fixed key and program name whether or not an
    // application object exists.
    return CProfile(AFX_PROFILE_REGISTRY_KEY, AfxGetAppName());
}
