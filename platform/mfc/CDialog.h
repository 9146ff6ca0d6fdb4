#pragma once
#include "platform/mfc/CWnd.h"
#include <atomic>
#include <climits>

// A dialog from a template, run modally. Enter and Escape end it with IDOK and
// IDCANCEL. EndDialog may come from any thread and at any time: an end that
// arrives before the modal run has started ends that run as soon as it starts.
//
// Without a parent the dialog is owned as AfxGetModalOwner says; the owner is
// disabled while the dialog runs.
class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
        : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();
    void EndDialog(int nResult);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void OnOK();
    virtual void OnCancel();

    // Around a modal run that shows no template of its own (the system's
    // common dialogs): the owner, and giving it back afterwards.
    HWND PreModal();
    void PostModal();

    DECLARE_MESSAGE_MAP()

private:
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);

    static const int kNoEnd = INT_MIN;

    void RunModalLoop();
    bool TakeEnd();
    // TRUE when the responder answered; FALSE lets the dialog run for real.
    bool AnswerForUser();
    void DispatchModal(MSG& msg);

    std::atomic<int> m_nPendingEnd{kNoEnd};
    int m_nModalResult = -1;
    HWND m_hWndOwnerModal = nullptr;
    bool m_bOwnerWasEnabled = false;
};
