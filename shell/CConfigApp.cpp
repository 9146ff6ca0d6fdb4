/*
 * The application object. InitInstance refuses a second instance, starts OLE, selects the language
 * and registers the single-document template. It then lets the command line create the main window
 * before showing and captioning it; an early failure shows a message and quits. ID_APP_ABOUT opens
 * CAboutDlg.
 */
#include "shell/CConfigApp.h"
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/AfxOle.h"
#include "platform/mfc/CSingleDocTemplate.h"
#include "shell/CAboutDlg.h"
#include "shell/CInstanceGuard.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"
#include "shell/CMyDoc.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CConfigApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

// No name given: the framework takes it from string 57344.
CConfigApp::CConfigApp()
{
}

BOOL CConfigApp::InitInstance()
{
    if (g_instanceGuard.IsAlreadyRunning()) {
        // No language is chosen yet, so this always comes from the built-in resources.
        AfxMessageBox(IDS_ALREADY_RUNNING, MB_OK);
        return FALSE;
    }
    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK);
        return FALSE;
    }
    AfxEnableControlContainer();
    SetRegistryKey(AFX_PROFILE_REGISTRY_KEY);
    m_language.SelectLanguage();
    // Loads up to four recent-file entries from the profile under the registry key set above.
    LoadStdProfileSettings(4);

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CMyDoc),
                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CLeftView)));
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // Creates the main frame through the template; m_pMainWnd is used only after this succeeds.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    CString strTitle;
    strTitle.LoadString(IDS_APP_TITLE);
    m_pMainWnd->CenterWindow();
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->SetWindowText(strTitle);
    m_pMainWnd->DragAcceptFiles(FALSE);
    // The icon comes from the current resource module, as returned by AfxGetResourceHandle, not
    // from a fixed module handle.
    m_pMainWnd->SendMessage(WM_SETICON, ICON_BIG,
                            reinterpret_cast<LPARAM>(::LoadIconA(AfxGetResourceHandle(),
                                                                 MAKEINTRESOURCEA(IDI_MAINFRAME))));
    return TRUE;
}

void CConfigApp::OnAppAbout()
{
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}
