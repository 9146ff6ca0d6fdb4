#pragma once
#include "platform/mfc/CCommandLineInfo.h"
#include "platform/mfc/CMainWndPointer.h"
#include "platform/mfc/CProfile.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/CWinThread.h"
#include <vector>

class CDocTemplate;
class CWnd;

// Framework command numbers the application and its frame handle.
const UINT ID_APP_EXIT = 57665;
const UINT ID_APP_ABOUT = 57664;
const UINT AFX_IDS_APP_TITLE = 57344;
const UINT AFX_IDS_IDLEMESSAGE = 57345;

// The one application object: start-up through InitInstance, the message loop
// with idle time, the profile in the registry, and the document templates.
class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    // Without a name, the name is string 57344 of the program itself.
    explicit CWinApp(LPCSTR pszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    BOOL PumpMessage();

    // Profile: HKEY_CURRENT_USER\Software\<registry key>\<application name>\<section>.
    void SetRegistryKey(LPCSTR pszRegistryKey);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    UINT GetProfileInt(LPCSTR pszSection, LPCSTR pszEntry, int nDefault);
    BOOL WriteProfileInt(LPCSTR pszSection, LPCSTR pszEntry, int nValue);
    CString GetProfileString(LPCSTR pszSection, LPCSTR pszEntry, LPCSTR pszDefault = nullptr);

    void AddDocTemplate(CDocTemplate* pTemplate);
    void EnableShellOpen() {}
    // The program's template names no file type, so there is nothing to register.
    void RegisterShellFileTypes(BOOL bCompat = FALSE) { (void)bCompat; }
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CMainWndPointer m_pMainWnd;
    HINSTANCE m_hInstance;
    LPCSTR m_pszAppName;
    LPCSTR m_pszRegistryKey = nullptr;
    LPCSTR m_pszProfileName;

    void OnAppExit();
    void OnFileNew();

    DECLARE_MESSAGE_MAP()

private:
    CProfile Profile() const;

    CString m_strAppName;
    CString m_strRegistryKey;
    MSG m_msgCur = {};
    int m_nExitCode = 0;
    std::vector<CDocTemplate*> m_templates;
    std::vector<CString> m_recentFiles;
    UINT m_nMaxRecentFiles = 0;
};

CWinApp* AfxGetApp();
// Entry of a framework program: InitInstance, then the message loop.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
