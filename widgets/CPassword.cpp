/*
 * Dialog that reads the admin password into m_strPassword, limited to PASSWORD_SIZE characters
 * both while typing and when OK is checked.
 */
#include "widgets/CPassword.h"
#include "comm/DeviceProtocol.h"
#include "platform/mfc/CDataExchange.h"
#include "res/resource.h"

CPassword::CPassword(CWnd* pParent)
    : CDialog(IDD_PASSWORD, pParent)
{
}

void CPassword::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
    DDV_MaxChars(pDX, m_strPassword, PASSWORD_SIZE);
}

BOOL CPassword::OnInitDialog()
{
    // The password is emptied before the base class's data exchange fills the edit box, so each
    // run starts blank.
    WipePassword();
    CDialog::OnInitDialog();
    GetDlgItem(IDC_PASSWORD)->SendMessage(EM_LIMITTEXT, PASSWORD_SIZE);
    return TRUE;
}

void CPassword::WipePassword()
{
    const int nLength = m_strPassword.GetLength();
    if (nLength > 0)
        SecureZeroMemory(m_strPassword.GetBuffer(nLength), nLength);
    m_strPassword.ReleaseBuffer(0);
}
