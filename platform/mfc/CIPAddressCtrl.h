/*
 * Wraps the common-control IP address box; each member sends one IPM_ message to the window.
 */
#pragma once
#include "platform/mfc/CWnd.h"
#include <commctrl.h>

class CIPAddressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CIPAddressCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetAddress(BYTE nField0, BYTE nField1, BYTE nField2, BYTE nField3)
    {
        // MAKEIPADDRESS puts field 0 in the high byte, so 10,0,0,1 becomes 0x0A000001, the same
        // layout the DWORD overload takes.
        SendMessage(IPM_SETADDRESS, 0, MAKEIPADDRESS(nField0, nField1, nField2, nField3));
    }
    void SetAddress(DWORD dwAddress) { SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(dwAddress)); }
    // The number of fields that are not blank; the first octet comes first.
    int GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3) const;
    int GetAddress(DWORD& dwAddress) const;
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
    BOOL IsBlank() const { return static_cast<BOOL>(SendMessage(IPM_ISBLANK)); }
    // Fields are numbered 0 to 3 from the left.
    void SetFieldFocus(WORD nField) { SendMessage(IPM_SETFOCUS, nField); }
};
