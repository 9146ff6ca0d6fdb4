#pragma once
#include "platform/mfc/CString.h"

// The registry key under HKEY_CURRENT_USER\Software that holds the program's
// settings; the program hands it to SetRegistryKey.
constexpr LPCSTR AFX_PROFILE_REGISTRY_KEY = "Local AppWizard-Generated Applications";

// A program's settings in the registry:
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>.
// Without a registry key there is no profile: reads give the defaults and
// writes fail.
class CProfile
{
public:
    CProfile(LPCSTR pszRegistryKey, LPCSTR pszProfileName);

    // The key of a section below HKEY_CURRENT_USER; empty without a profile.
    CString KeyPath(LPCSTR pszSection = nullptr) const;

    UINT GetInt(LPCSTR pszSection, LPCSTR pszEntry, int nDefault) const;
    BOOL WriteInt(LPCSTR pszSection, LPCSTR pszEntry, int nValue) const;
    CString GetString(LPCSTR pszSection, LPCSTR pszEntry, LPCSTR pszDefault = nullptr) const;
    // A null value deletes the entry.
    BOOL WriteString(LPCSTR pszSection, LPCSTR pszEntry, LPCSTR pszValue) const;

private:
    HKEY OpenSection(LPCSTR pszSection, bool bCreate) const;

    CString m_strRoot;
};

// This program's profile: the application's once it has named its registry
// key, and before that or without an application object the one under
// AFX_PROFILE_REGISTRY_KEY and the program's name, so that code running on
// its own reads the same settings.
CProfile AfxGetProfile();
