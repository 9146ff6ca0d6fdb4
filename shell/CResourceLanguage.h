#pragma once
#include "platform/mfc/CString.h"
#include "platform/mfc/CWordArray.h"
#include <windows.h>

class CCmdUI;

// Chooses once at start which language the resources come from: the program's
// own, or a satellite library beside the program file. The array holds the
// languages of the Languages submenu in menu order.
class CResourceLanguage : public CWordArray
{
public:
    CResourceLanguage();
    // For a program file elsewhere than the running one.
    explicit CResourceLanguage(LPCSTR pszProgramPath);
    virtual ~CResourceLanguage();

    CResourceLanguage(const CResourceLanguage&) = delete;
    CResourceLanguage& operator=(const CResourceLanguage&) = delete;

    void SelectLanguage();
    BOOL TryLanguage();
    virtual BOOL LoadLanguage();
    void UnloadLanguage();
    void ListLanguages();
    void BuildLanguageMenu(CCmdUI* pCmdUI);
    void ChooseLanguage(UINT nId);

    WORD m_wOwnLanguage;
    WORD m_wLanguage;
    HMODULE m_hLanguageDll;

protected:
    // The choice kept in the profile for the next start; 0 for none.
    virtual WORD ReadStoredLanguage();
    virtual void StoreLanguage(WORD wLanguage);

private:
    void ReadOwnLanguage();
    CString LibraryPath(LPCSTR pszAbbreviation) const;

    CString m_strProgramPath;
};

// Makes the module the source of every resource: framework and strings alike.
void ApplyResourceHandle(HMODULE hModule);
// Language of the first translation in the file's version resource; 0 without one.
WORD GetFileLanguage(LPCSTR pszPath);
CString GetLanguageName(WORD wLanguage);
WORD GetUserUiLanguage();
WORD GetSystemUiLanguage();
