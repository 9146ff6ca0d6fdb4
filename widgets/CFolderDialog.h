/*
 * Declares CFolderDialog. Copying is deleted because each object owns its display-name buffer and
 * passes its own address as m_bi.lParam, which the callback uses to reach the object.
 * GetFolderPath is meaningful after DoModal returns IDOK.
 */
#pragma once
#include "platform/mfc/CDialog.h"
#include <shlobj.h>

// The shell's folder browser as a modal dialog that gives a file-system path.
class CFolderDialog : public CDialog
{
public:
    CFolderDialog(LPCSTR pszTitle, LPCSTR pszInitialFolder, CWnd* pParent, UINT nFlags);
    ~CFolderDialog() override;

    CFolderDialog(const CFolderDialog&) = delete;
    CFolderDialog& operator=(const CFolderDialog&) = delete;

    INT_PTR DoModal() override;
    LPCSTR GetFolderPath() const { return m_szFolderPath; }

    void SetSelection(LPCSTR pszPath);
    void SetStatusText(LPCSTR pszText);

    BROWSEINFOA m_bi;
    char m_szInitialFolder[MAX_PATH];
    char m_szFolderPath[MAX_PATH];
    // Non-null only while BrowseCallbackProc is handling a notification.
    HWND m_hBrowseWnd;

protected:
    virtual void OnInitialized();
    virtual void OnSelChanged(LPITEMIDLIST pItem);
    virtual BOOL OnValidateFailed(LPCSTR pszText);
    virtual void OnIUnknown(IUnknown* pUnknown);

    static int CALLBACK BrowseCallbackProc(HWND hWnd, UINT nMsg, LPARAM lParam, LPARAM lpData);
};
