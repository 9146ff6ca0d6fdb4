/*
 * Runs the single application object. The constructor registers it as the global that AfxGetApp
 * returns. AfxWinMain then calls InitInstance and Run, and Run alternates between idle processing
 * and pumping messages until the quit message arrives, when ExitInstance saves the recent-file
 * list. Profile values are read and written through a CProfile built from the registry key and
 * profile name on each call. The application deletes the document templates it is given, and the
 * new and open commands use the first template.
 */
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/CDocTemplate.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CWnd.h"
#include <cstdlib>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

// Built during static construction, before any thread but the first exists.
CWinApp* g_pApp = nullptr;

const char kRecentFileSection[] = "Recent File List";

// Decides whether a message should restart idle processing. Paint and the caret-timer message do
// not, and a mouse move counts only when the cursor position has changed since the last one.
bool IsIdleMessage(const MSG& msg)
{
    // This value is shared across calls; starting at (-1, -1) makes the first mouse message count
    // as a move.
    static POINT s_ptLastMouse = {-1, -1};
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        // Mouse moves that do not move keep the loop from going idle otherwise.
        const bool bMoved = msg.pt.x != s_ptLastMouse.x || msg.pt.y != s_ptLastMouse.y;
        s_ptLastMouse = msg.pt;
        return bMoved;
    }
    return msg.message != WM_PAINT && msg.message != 0x0118;   // 0x0118: the caret's system timer
}

} // namespace

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWinApp::CWinApp(LPCSTR pszAppName)
    : m_hInstance(::GetModuleHandleA(nullptr)), m_strAppName(pszAppName ? pszAppName : AfxGetAppName())
{
    // These pointers point into the CString members, so they stay valid only while those strings
    // are unchanged.
    m_pszAppName = m_strAppName;
    m_pszProfileName = m_pszAppName;
    // The thread machinery never deletes the application object.
    m_bAutoDelete = FALSE;
    m_nThreadID = ::GetCurrentThreadId();
    // The last application object constructed becomes the global one.
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    for (CDocTemplate* pTemplate : m_templates)
        delete pTemplate;
    // The global is cleared only if it still points at this object.
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

BOOL CWinApp::PumpMessage()
{
    const BOOL bGot = ::GetMessageA(&m_msgCur, nullptr, 0, 0);
    // GetMessage returns 0 for WM_QUIT, whose wParam is the exit code. It returns -1 on error;
    // that case is ignored and the loop goes on.
    if (bGot == 0) {
        m_nExitCode = static_cast<int>(m_msgCur.wParam);
        return FALSE;
    }
    if (bGot < 0)
        return TRUE;
    // A message consumed by PreTranslateMessage is neither translated nor dispatched.
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

int CWinApp::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    MSG msg;
    for (;;) {
        // While the queue is empty, OnIdle is called with counts 0, 1, 2 and so on until it
        // returns FALSE; then the loop blocks in GetMessage. For example, after a key press the
        // count resets to 0, the base OnIdle(0) refreshes the frame and returns FALSE, and the
        // thread waits again.
        while (bIdle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do {
            // Every message already queued is pumped before idle time is considered again; the
            // quit message ends the loop through ExitInstance.
            if (!PumpMessage()) {
                ExitInstance();
                return m_nExitCode;
            }
            if (IsIdleMessage(m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // Frame UI is refreshed only on the first idle call after activity; returning FALSE asks for
    // no further idle calls.
    if (lCount == 0) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(static_cast<CWnd*>(m_pMainWnd)); pFrame && pFrame->GetSafeHwnd())
            pFrame->OnIdleUpdate();
    }
    return FALSE;
}

int CWinApp::ExitInstance()
{
    // Entries are written as File1, File2 and so on, in list order; entries in the section beyond
    // the list length are left as they were.
    if (m_nMaxRecentFiles > 0) {
        const CProfile profile = Profile();
        for (size_t i = 0; i < m_recentFiles.size(); ++i) {
            char szEntry[16];
            wsprintfA(szEntry, "File%u", static_cast<unsigned>(i + 1));
            profile.WriteString(kRecentFileSection, szEntry, m_recentFiles[i]);
        }
    }
    return 0;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    HWND hMainWnd = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    // Thread messages with no target window are never pre-translated.
    return pMsg->hwnd && CWnd::WalkPreTranslateTree(hMainWnd, pMsg);
}

void CWinApp::SetRegistryKey(LPCSTR pszRegistryKey)
{
    m_strRegistryKey = pszRegistryKey;
    m_pszRegistryKey = m_strRegistryKey;
    // The profile name is reset to the application name, so the profile path becomes the registry
    // key plus the application name.
    m_pszProfileName = m_pszAppName;
}

CProfile CWinApp::Profile() const
{
    return CProfile(m_pszRegistryKey, m_pszProfileName);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    m_nMaxRecentFiles = nMaxMRU;
    m_recentFiles.clear();
    // Missing and empty entries are skipped, so File1 "a", an empty File2 and File3 "c" give the
    // list a, c.
    for (UINT i = 1; i <= nMaxMRU; ++i) {
        char szEntry[16];
        wsprintfA(szEntry, "File%u", i);
        const CString strFile = GetProfileString(kRecentFileSection, szEntry);
        if (!strFile.IsEmpty())
            m_recentFiles.push_back(strFile);
    }
}

UINT CWinApp::GetProfileInt(LPCSTR pszSection, LPCSTR pszEntry, int nDefault)
{
    return Profile().GetInt(pszSection, pszEntry, nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCSTR pszSection, LPCSTR pszEntry, int nValue)
{
    return Profile().WriteInt(pszSection, pszEntry, nValue);
}

CString CWinApp::GetProfileString(LPCSTR pszSection, LPCSTR pszEntry, LPCSTR pszDefault)
{
    return Profile().GetString(pszSection, pszEntry, pszDefault);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    m_templates.push_back(pTemplate);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (int i = 1; i < __argc; ++i) {
        LPCSTR pszParam = __argv[i];
        // Argument 0 is skipped. A leading / or - is stripped and the parameter flagged, and the
        // last argument is marked as last. "prog /x file" gives ParseParam("x", TRUE, FALSE), then
        // ParseParam("file", FALSE, TRUE).
        const BOOL bFlag = pszParam[0] == '/' || pszParam[0] == '-';
        rCmdInfo.ParseParam(bFlag ? pszParam + 1 : pszParam, bFlag, i + 1 == __argc);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // File-new counts as success only if it produced a main window.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        // Opening uses the first template and fails when there is no template or it returns no
        // document.
        return !m_templates.empty() && m_templates.front()->OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    (void)hPrevInstance;
    (void)lpCmdLine;
    (void)nCmdShow;
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    // The instance handle passed in by the system replaces the one the constructor took from
    // GetModuleHandle.
    pApp->m_hInstance = hInstance;
    // On a failed start-up, any main window is destroyed and ExitInstance's result becomes the
    // exit code.
    if (!pApp->InitInstance()) {
        if (pApp->m_pMainWnd && pApp->m_pMainWnd->GetSafeHwnd())
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}
