/*
 * Runs the shell's folder browser (SHBrowseForFolderA) inside the CDialog PreModal and PostModal
 * pattern. The constructor fills m_bi with this object as the callback data. DoModal first asks
 * AfxAnswerForUser for an answer and shows the browser only when none comes; the chosen item
 * becomes a path in m_szFolderPath. BrowseCallbackProc routes the browser's notifications to
 * virtual handlers and holds the browser window in m_hBrowseWnd only while each one runs, so
 * SetSelection and SetStatusText work only from inside a handler.
 */
#include "widgets/CFolderDialog.h"
#include "platform/mfc/AfxUserPrompt.h"
#include <cstring>

namespace {
const int kDisplayNameSize = MAX_PATH;
}

CFolderDialog::CFolderDialog(LPCSTR pszTitle, LPCSTR pszInitialFolder, CWnd* pParent, UINT nFlags)
    : CDialog(), m_bi(), m_szInitialFolder(), m_szFolderPath(), m_hBrowseWnd(nullptr)
{
    m_pParentWnd = pParent;
    m_bi.hwndOwner = pParent ? pParent->GetSafeHwnd() : nullptr;
    m_bi.pidlRoot = nullptr;
    // A zeroed MAX_PATH buffer for the display name the shell writes; the destructor frees it.
    m_bi.pszDisplayName = new char[kDisplayNameSize]();
    m_bi.lpszTitle = pszTitle;
    m_bi.ulFlags = nFlags;
    m_bi.lpfn = BrowseCallbackProc;
    // This pointer comes back to BrowseCallbackProc as lpData, so the object must outlive the
    // browser.
    m_bi.lParam = reinterpret_cast<LPARAM>(this);
    // lstrcpynA keeps at most MAX_PATH - 1 characters and always ends the copy with a terminator.
    if (pszInitialFolder)
        lstrcpynA(m_szInitialFolder, pszInitialFolder, MAX_PATH);
}

CFolderDialog::~CFolderDialog()
{
    if (m_bi.pidlRoot)
        ::CoTaskMemFree(const_cast<LPITEMIDLIST>(m_bi.pidlRoot));
    delete[] m_bi.pszDisplayName;
    std::memset(&m_bi, 0, sizeof m_bi);
}

INT_PTR CFolderDialog::DoModal()
{
    // PreModal gives the window that owns the browser.
    m_bi.hwndOwner = PreModal();
    AfxUserPrompt prompt;
    prompt.kind = AfxPromptKind::FolderBrowser;
    prompt.strCaption = m_bi.lpszTitle;
    prompt.hOwner = m_bi.hwndOwner;
    int nAnswer = IDCANCEL;
    // When an answer is supplied, the browser is not shown; an IDOK answer takes its path from the
    // reply.
    if (AfxAnswerForUser(prompt, nAnswer)) {
        if (nAnswer == IDOK)
            lstrcpynA(m_szFolderPath, prompt.strReply, MAX_PATH);
        PostModal();
        return nAnswer;
    }

    INT_PTR nResult = IDCANCEL;
    if (LPITEMIDLIST pItem = ::SHBrowseForFolderA(&m_bi)) {
        // IDOK when the item has a file-system path, and -1 when it has none; the item list is
        // freed either way.
        nResult = ::SHGetPathFromIDListA(pItem, m_szFolderPath) ? IDOK : -1;
        ::CoTaskMemFree(pItem);
    }
    PostModal();
    return nResult;
}

void CFolderDialog::SetSelection(LPCSTR pszPath)
{
    ::SendMessageA(m_hBrowseWnd, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(pszPath));
}

void CFolderDialog::SetStatusText(LPCSTR pszText)
{
    ::SendMessageA(m_hBrowseWnd, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(pszText));
}

void CFolderDialog::OnInitialized()
{
    // An empty initial folder leaves the shell's own starting selection.
    if (m_szInitialFolder[0] != '\0')
        SetSelection(m_szInitialFolder);
}

void CFolderDialog::OnSelChanged(LPITEMIDLIST pItem)
{
    // Without BIF_STATUSTEXT the browser has no status line to update.
    if (!(m_bi.ulFlags & BIF_STATUSTEXT))
        return;
    char szPath[MAX_PATH] = "";
    if (::SHGetPathFromIDListA(pItem, szPath))
        SetStatusText(szPath);
}

// Beep and keep the browser open on a name that is not a folder.
BOOL CFolderDialog::OnValidateFailed(LPCSTR)
{
    ::MessageBeep(MB_ICONHAND);
    return 1;
}

void CFolderDialog::OnIUnknown(IUnknown*)
{
}

int CALLBACK CFolderDialog::BrowseCallbackProc(HWND hWnd, UINT nMsg, LPARAM lParam, LPARAM lpData)
{
    auto* pDialog = reinterpret_cast<CFolderDialog*>(lpData);
    // Set on each notification so handlers can send messages to the browser, and cleared again
    // before returning.
    pDialog->m_hBrowseWnd = hWnd;
    int nResult = 0;
    switch (nMsg) {
    case BFFM_INITIALIZED:
        pDialog->OnInitialized();
        break;
    case BFFM_SELCHANGED:
        pDialog->OnSelChanged(reinterpret_cast<LPITEMIDLIST>(lParam));
        break;
    case BFFM_VALIDATEFAILEDA:
        nResult = pDialog->OnValidateFailed(reinterpret_cast<LPCSTR>(lParam));
        break;
    case BFFM_IUNKNOWN:
        pDialog->OnIUnknown(reinterpret_cast<IUnknown*>(lParam));
        break;
    default:
        break;
    }
    pDialog->m_hBrowseWnd = nullptr;
    return nResult;
}
