/*
 * Picks and loads the resource language. SelectLanguage tries the stored choice, the user and
 * system UI languages, the user and system defaults, then the program's own; TryLanguage also
 * tries each candidate's neutral and default sublanguages. LoadLanguage maps the own language to
 * the program's resources and any other to a satellite library named after the program file plus
 * the three-letter abbreviation, loaded as data. The Languages submenu is rebuilt from the own
 * language and each matching satellite on every update, and a choice is only stored for the next
 * start.
 */
#include "shell/CResourceLanguage.h"
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/CCmdUI.h"
#include "platform/mfc/CFileFind.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/AfxMessageBox.h"
#include "res/resource.h"
#include <shlwapi.h>
#include <cstdlib>
#include <vector>

namespace {

const char kProfileSection[] = "";
const char kLanguageEntry[] = "LanguageId";

CString ModulePath(HMODULE hModule)
{
    char szPath[MAX_PATH] = "";
    const DWORD nLength = ::GetModuleFileNameA(hModule, szPath, MAX_PATH);
    // A result of MAX_PATH means the path was truncated, and it yields an empty string just as a
    // failure does.
    return (nLength > 0 && nLength < MAX_PATH) ? CString(szPath) : CString();
}

// The text of a locale item, or empty when the platform has none.
CString LocaleText(WORD wLanguage, LCTYPE nItem, int nMaxLength)
{
    std::vector<char> buffer(nMaxLength + 1, '\0');
    if (::GetLocaleInfoA(MAKELCID(wLanguage, SORT_DEFAULT), nItem, buffer.data(),
                         static_cast<int>(buffer.size())) <= 0)
        return CString();
    return CString(buffer.data());
}

// The native name, if it survives the trip from the language's code page
// into the system's without a replaced character.
CString NativeName(WORD wLanguage)
{
    // Code page text such as "1252" becomes 1252; empty or non-numeric text gives 0 and no native
    // name.
    const UINT nCodePage = static_cast<UINT>(atoi(LocaleText(wLanguage, LOCALE_IDEFAULTANSICODEPAGE, 6)));
    const CString strNative = LocaleText(wLanguage, LOCALE_SNATIVELANGNAME, 200);
    if (nCodePage == 0 || strNative.IsEmpty())
        return CString();

    WCHAR szWide[201] = L"";
    const int nWide = ::MultiByteToWideChar(nCodePage, 0, strNative, -1, szWide, 201);
    if (nWide <= 0)
        return CString();
    char szAnsi[402] = "";
    BOOL bReplaced = FALSE;
    // bReplaced is set when a character had no match in the system code page and was substituted.
    if (::WideCharToMultiByte(CP_ACP, 0, szWide, -1, szAnsi, sizeof szAnsi, nullptr, &bReplaced) <= 0
        || bReplaced)
        return CString();
    return CString(szAnsi);
}

using LanguageCall = LANGID(WINAPI*)();

// Looked up at run time: systems before 2000 lack these calls.
WORD CallKernelLanguage(LPCSTR pszName)
{
    HMODULE hKernel = ::GetModuleHandleA("kernel32.dll");
    auto pCall = hKernel ? reinterpret_cast<LanguageCall>(
                               reinterpret_cast<void*>(::GetProcAddress(hKernel, pszName)))
                         : nullptr;
    // A missing call gives 0, which TryLanguage rejects as no candidate.
    return pCall ? pCall() : 0;
}

} // namespace

CResourceLanguage::CResourceLanguage()
    : CResourceLanguage(ModulePath(nullptr))
{
}

CResourceLanguage::CResourceLanguage(LPCSTR pszProgramPath)
    : m_wOwnLanguage(0), m_wLanguage(0), m_hLanguageDll(nullptr), m_strProgramPath(pszProgramPath)
{
    // The own language comes from the program file's version resource and is 0 when it has none.
    ReadOwnLanguage();
}

CResourceLanguage::~CResourceLanguage()
{
    UnloadLanguage();
}

void CResourceLanguage::ReadOwnLanguage()
{
    m_wOwnLanguage = GetFileLanguage(m_strProgramPath);
}

void CResourceLanguage::SelectLanguage()
{
    const WORD awCandidates[] = {
        ReadStoredLanguage(), GetUserUiLanguage(), GetSystemUiLanguage(),
        ::GetUserDefaultLangID(), ::GetSystemDefaultLangID(), m_wOwnLanguage,
    };
    // Stops at the first candidate that loads; when all fail and the program has no version
    // language, m_wLanguage ends at 0 and the program's resources stay in use.
    for (WORD wCandidate : awCandidates) {
        m_wLanguage = wCandidate;
        if (TryLanguage())
            return;
    }
}

BOOL CResourceLanguage::TryLanguage()
{
    const WORD wLanguage = m_wLanguage;
    if (wLanguage == 0)
        return FALSE;
    if (LoadLanguage())
        return TRUE;
    const WORD wPrimary = PRIMARYLANGID(wLanguage);
    // German (Switzerland), 0x0807, is tried as 0x0807, then 0x0007 neutral, then 0x0407 default;
    // on failure m_wLanguage keeps the last value tried.
    if (SUBLANGID(wLanguage) != SUBLANG_NEUTRAL) {
        m_wLanguage = MAKELANGID(wPrimary, SUBLANG_NEUTRAL);
        if (LoadLanguage())
            return TRUE;
    }
    if (SUBLANGID(wLanguage) != SUBLANG_DEFAULT) {
        m_wLanguage = MAKELANGID(wPrimary, SUBLANG_DEFAULT);
        if (LoadLanguage())
            return TRUE;
    }
    return FALSE;
}

BOOL CResourceLanguage::LoadLanguage()
{
    // The own language needs no library: dropping any satellite returns the resources to the
    // program file.
    if (m_wLanguage == m_wOwnLanguage) {
        UnloadLanguage();
        return TRUE;
    }
    const CString strAbbreviation = LocaleText(m_wLanguage, LOCALE_SABBREVLANGNAME, 3);
    if (strAbbreviation.IsEmpty())
        return FALSE;
    // Only resources are taken from a satellite, so none of its code is run.
    HMODULE hLibrary = ::LoadLibraryExA(LibraryPath(strAbbreviation), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!hLibrary)
        return FALSE;
    // The old library goes only after the new one has loaded, so a failed load leaves the current
    // language in place.
    UnloadLanguage();
    m_hLanguageDll = hLibrary;
    ApplyResourceHandle(m_hLanguageDll);
    return TRUE;
}

void CResourceLanguage::UnloadLanguage()
{
    if (!m_hLanguageDll)
        return;
    // The resource handle is moved back before the library is freed, so it never names an unloaded
    // module.
    ApplyResourceHandle(AfxGetInstanceHandle());
    ::FreeLibrary(m_hLanguageDll);
    m_hLanguageDll = nullptr;
}

CString CResourceLanguage::LibraryPath(LPCSTR pszAbbreviation) const
{
    CString strPath = m_strProgramPath;
    // PathFindExtension points at the dot, or at the end when there is none: prog.exe with "DEU"
    // gives progDEU.dll.
    const int nExtension = static_cast<int>(::PathFindExtensionA(strPath) - static_cast<LPCSTR>(strPath));
    return strPath.Left(nExtension) + pszAbbreviation + ".dll";
}

void CResourceLanguage::ListLanguages()
{
    RemoveAll();
    // The own language becomes item 0 of the menu.
    if (m_wOwnLanguage != 0)
        Add(m_wOwnLanguage);

    CFileFind finder;
    // The pattern matches any three-character suffix beside the program file; files without a
    // version language are skipped.
    BOOL bMore = finder.FindFile(LibraryPath("???"));
    while (bMore) {
        // The last file found stays readable after the search reports the end.
        bMore = finder.FindNextFile();
        const WORD wLanguage = GetFileLanguage(finder.GetFilePath());
        if (wLanguage != 0)
            Add(wLanguage);
    }
}

void CResourceLanguage::BuildLanguageMenu(CCmdUI* pCmdUI)
{
    // Only menu updates are handled; an update for anything without a menu returns at once.
    if (!pCmdUI->m_pMenu)
        return;
    ListLanguages();

    HMENU hPopup = ::CreatePopupMenu();
    if (!hPopup)
        return;
    int nChecked = -1;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        ::AppendMenuA(hPopup, MF_STRING, ID_LANGUAGE_FIRST + i, GetLanguageName(GetAt(i)));
        if (GetAt(i) == m_wLanguage)
            nChecked = static_cast<int>(i);
    }
    if (nChecked >= 0)
        ::CheckMenuItem(hPopup, nChecked, MF_BYPOSITION | MF_CHECKED);

    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_SUBMENU | MIIM_STATE;
    info.fState = MFS_ENABLED;
    info.hSubMenu = hPopup;
    // The popup becomes the submenu of the item at this position; when that fails it is destroyed
    // rather than left unowned.
    if (!::SetMenuItemInfoA(pCmdUI->m_pMenu->GetSafeHmenu(), pCmdUI->m_nIndex, TRUE, &info))
        ::DestroyMenu(hPopup);
}

void CResourceLanguage::ChooseLanguage(UINT nId)
{
    // The unsigned subtraction runs only after the lower check, so it cannot wrap.
    if (nId < ID_LANGUAGE_FIRST || nId - ID_LANGUAGE_FIRST >= static_cast<UINT>(GetSize()))
        return;
    const WORD wChosen = GetAt(nId - ID_LANGUAGE_FIRST);
    StoreLanguage(wChosen);

    // The notice speaks the chosen language; the running one is put back at
    // once. When its library cannot be loaded any more, the program's own
    // resources serve: never the chosen language's, which is not in use yet.
    const WORD wRunning = m_wLanguage;
    m_wLanguage = wChosen;
    TryLanguage();
    CString strNotice;
    strNotice.LoadString(IDS_PLEASE_RESTART);
    m_wLanguage = wRunning;
    if (!TryLanguage()) {
        UnloadLanguage();
        m_wLanguage = m_wOwnLanguage;
    }

    AfxMessageBox(AfxFormatText(strNotice, AfxGetAppName()), MB_OK | MB_ICONINFORMATION);
}

WORD CResourceLanguage::ReadStoredLanguage()
{
    // The profile holds an int; only its low 16 bits are taken as the language.
    return static_cast<WORD>(AfxGetApp()->GetProfileInt(kProfileSection, kLanguageEntry, 0));
}

void CResourceLanguage::StoreLanguage(WORD wLanguage)
{
    AfxGetApp()->WriteProfileInt(kProfileSection, kLanguageEntry, wLanguage);
}

void ApplyResourceHandle(HMODULE hModule)
{
    AfxSetResourceHandle(hModule);
}

WORD GetFileLanguage(LPCSTR pszPath)
{
    DWORD dwHandle = 0;
    const DWORD nSize = ::GetFileVersionInfoSizeA(pszPath, &dwHandle);
    if (nSize == 0)
        return 0;
    std::vector<BYTE> info(nSize);
    if (!::GetFileVersionInfoA(pszPath, 0, nSize, info.data()))
        return 0;
    LPVOID pTranslation = nullptr;
    UINT nLength = 0;
    if (!::VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", &pTranslation, &nLength)
        || nLength < sizeof(DWORD))
        return 0;
    // The translation table holds language and code page word pairs; the low word of the first
    // pair is the language.
    return LOWORD(*static_cast<const DWORD*>(pTranslation));
}

CString GetLanguageName(WORD wLanguage)
{
    CString strName = NativeName(wLanguage);
    if (strName.IsEmpty())
        strName = LocaleText(wLanguage, LOCALE_SLANGUAGE, 200);
    if (strName.IsEmpty())
        strName.Format("%u - ???", static_cast<unsigned>(wLanguage));
    return strName;
}

WORD GetUserUiLanguage()
{
    return CallKernelLanguage("GetUserDefaultUILanguage");
}

WORD GetSystemUiLanguage()
{
    return CallKernelLanguage("GetSystemDefaultUILanguage");
}
