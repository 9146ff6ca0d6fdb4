#pragma once
#include "platform/mfc/CWnd.h"

// Page 4: measured values of a device's channels. Nothing selects it.
class CData_Presentation : public CWnd
{
public:
    CData_Presentation();

    BOOL Create(CWnd* pParent);

    // Page protocol.
    void SetSelectedButton(int nButton);
    void SetDevice(DWORD dwIp);
    void SetLoadRequest(int nRequest);
    void Reset();

    // The page's shared state as the protocol left it.
    static int GetSelectedButton();
    static int GetLoadRequest();

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
