/*
 * Runs a dialog from a template modally with its own message loop. DoModal loads the template,
 * disables the owner and creates the dialog modelessly; AfxDlgProc binds the C++ object on
 * WM_INITDIALOG. RunModalLoop then pumps messages until TakeEnd finds a result. EndDialog only
 * stores the result in an atomic and wakes the loop with a posted WM_NULL, so it works from any
 * thread. Before blocking on the user, the loop offers the dialog to AfxAnswerForUser for as long
 * as that keeps answering.
 */
#include "platform/mfc/CDialog.h"
#include "platform/mfc/AfxOwner.h"
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/AfxUserPrompt.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    if (nMsg != WM_INITDIALOG)
        return FALSE;   // everything else reaches the map through the bound window
    auto* pDialog = reinterpret_cast<CDialog*>(lParam);
    // The window is bound before OnInitDialog, so DDX calls made there find the window and its
    // controls.
    pDialog->Bind(hDlg);
    BOOL bFocusDefault = TRUE;
    // Any exception is swallowed so it never leaves the dialog manager's callback; the default
    // control then gets the focus.
    try {
        bFocusDefault = pDialog->OnInitDialog();
    } catch (...) {
    }
    // For WM_INITDIALOG, TRUE tells the dialog manager to focus the default control.
    return bFocusDefault;
}

BOOL CDialog::OnInitDialog()
{
    // Loads the member values into the controls.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // When validation fails the dialog stays open, because Fail has already focused the bad
    // control.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    // kNoEnd is reserved to mean nothing is pending, so EndDialog(INT_MIN) is stored as -1. The
    // value is kept even before a window exists, and the next run takes it at its first check.
    m_nPendingEnd.store(nResult == kNoEnd ? -1 : nResult);
    // Posted, never sent: the caller may be a worker that the dialog's thread waits for.
    if (HWND hWnd = m_hWnd)
        ::PostMessageA(hWnd, WM_NULL, 0, 0);
}

bool CDialog::TakeEnd()
{
    // The exchange reads and clears in one step, so each end request is consumed by exactly one
    // check.
    const int nResult = m_nPendingEnd.exchange(kNoEnd);
    if (nResult != kNoEnd) {
        m_nModalResult = nResult;
        return true;
    }
    if (!::IsWindow(m_hWnd)) {
        // Destroyed behind the dialog's back.
        m_nModalResult = -1;
        return true;
    }
    return false;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Lets the dialog manager handle Tab, Enter and Escape for this dialog's controls.
    return m_hWnd && ::IsDialogMessageA(m_hWnd, pMsg);
}

HWND CDialog::PreModal()
{
    m_hWndOwnerModal = AfxGetModalOwner(m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr);
    // Records whether the owner was enabled, so that PostModal re-enables only an owner this run
    // disabled.
    m_bOwnerWasEnabled = m_hWndOwnerModal && ::IsWindowEnabled(m_hWndOwnerModal);
    return m_hWndOwnerModal;
}

void CDialog::PostModal()
{
    // Skips an owner that was destroyed during the run or that is already enabled again.
    if (m_bOwnerWasEnabled && ::IsWindow(m_hWndOwnerModal) && !::IsWindowEnabled(m_hWndOwnerModal))
        ::EnableWindow(m_hWndOwnerModal, TRUE);
    m_hWndOwnerModal = nullptr;
    m_bOwnerWasEnabled = false;
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE hResource = AfxGetResourceHandle();
    HRSRC hInfo = ::FindResourceA(hResource, MAKEINTRESOURCEA(m_nIDTemplate), MAKEINTRESOURCEA(5));   // RT_DIALOG
    HGLOBAL hTemplate = hInfo ? ::LoadResource(hResource, hInfo) : nullptr;
    auto* pTemplate = hTemplate ? static_cast<LPCDLGTEMPLATEA>(::LockResource(hTemplate)) : nullptr;
    // A template that cannot be found or loaded returns -1 before the owner is touched.
    if (!pTemplate)
        return -1;
    AfxInitCommonControls();

    HWND hOwner = PreModal();
    if (m_bOwnerWasEnabled)
        ::EnableWindow(hOwner, FALSE);
    // Reset so that a run ending with no result reports -1.
    m_nModalResult = -1;
    HWND hDialog = ::CreateDialogIndirectParamA(hResource, pTemplate, hOwner, AfxDlgProc,
                                                reinterpret_cast<LPARAM>(this));
    if (hDialog) {
        RunModalLoop();
        // Hidden before the owner is enabled again, so that the owner is activated.
        ::SetWindowPos(hDialog, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    PostModal();
    // If the hidden dialog still has activation, it is handed back to the owner.
    if (hOwner && hDialog && ::GetActiveWindow() == hDialog)
        ::SetActiveWindow(hOwner);
    // The window may already be gone if something destroyed it during the run.
    if (hDialog && ::IsWindow(hDialog))
        ::DestroyWindow(hDialog);
    return m_nModalResult;
}

void CDialog::DispatchModal(MSG& msg)
{
    // Messages that WalkPreTranslateTree reports as handled are neither translated nor dispatched.
    if (!CWnd::WalkPreTranslateTree(m_hWnd, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

void CDialog::RunModalLoop()
{
    bool bShown = false;
    bool bAsk = true;
    MSG msg;
    for (;;) {
        // Checked before the window is shown, so a dialog ended before its run starts never
        // appears.
        if (TakeEnd())
            return;
        if (!bShown) {
            ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
            bShown = true;
        }
        if (bAsk) {
            // What the dialog does on opening happens before the user answers.
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // WM_QUIT is posted again so the outer loop also quits; the dialog reports
                // IDCANCEL.
                if (msg.message == WM_QUIT) {
                    ::PostQuitMessage(static_cast<int>(msg.wParam));
                    m_nModalResult = IDCANCEL;
                    return;
                }
                DispatchModal(msg);
            }
            // A message handled just now may have ended the dialog.
            if (TakeEnd())
                return;
            // A declined prompt switches the loop to blocking GetMessage. An answered one keeps
            // asking, so an OK that failed validation is offered again.
            bAsk = AnswerForUser();
            continue;
        }
        // GetMessage returns -1 on an error, which is ignored and the loop waits again.
        const BOOL bGot = ::GetMessageA(&msg, nullptr, 0, 0);
        if (bGot == 0) {
            // The program is quitting: the loop outside must see it too.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_nModalResult = IDCANCEL;
            return;
        }
        if (bGot > 0)
            DispatchModal(msg);
    }
}

bool CDialog::AnswerForUser()
{
    // Describes the dialog to the responder: its template ID, caption, owner and window.
    AfxUserPrompt prompt;
    prompt.kind = AfxPromptKind::Dialog;
    prompt.nDialogId = m_nIDTemplate;
    GetWindowText(prompt.strCaption);
    prompt.nType = 0;
    prompt.hOwner = m_hWndOwnerModal;
    prompt.hDialog = m_hWnd;
    int nAnswer = 0;
    if (!AfxAnswerForUser(prompt, nAnswer))
        return false;
    // IDOK goes through OnOK so validation still runs; any other answer ends the dialog directly.
    if (nAnswer == IDOK)
        OnOK();
    else if (nAnswer == IDCANCEL)
        OnCancel();
    else
        EndDialog(nAnswer);
    return true;
}
