#include "pages/ip/CConfigure_IP.h"
#include "pages/ip/IpPageState.h"
#include "platform/mfc/AfxMessageBox.h"
#include <vector>

using namespace ip_page;

// The form's texts go through the checks; their messages are shown in the
// order the checks found them, and the encoded fields wait in g_abySaveBlock.
void CConfigure_IP::ValidateFields()
{
    CString astrValues[IP_FORM_ROWS];
    for (int nRow = 0; nRow < IP_FORM_ROWS; ++nRow)
        astrValues[nRow] = g_pGrid->GetItemText(nRow, 1);
    std::vector<UINT> messages;
    if (CheckIpForm(astrValues, g_abySaveBlock, messages))
        g_page.bFailed = 1;
    for (UINT nMessage : messages)
        AfxMessageBox(nMessage, MB_OK);
}
