#pragma once
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CString.h"

// Asks for the device's admin password, at most 15 characters, masked.
class CPassword : public CDialog
{
public:
    explicit CPassword(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Overwrites the text kept from the last run, once a command has used it.
    void WipePassword();

    CString m_strPassword;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
