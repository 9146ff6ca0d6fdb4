#pragma once
#include "platform/mfc/CWnd.h"

// Page 3: the device's archive over FTP. Its navigation button stays disabled.
class CArchive_Load : public CWnd
{
public:
    CArchive_Load();

    BOOL Create(CWnd* pParent);

    // Page protocol.
    void SetDevice(DWORD dwIp, BYTE byUnit, int nPort);
    void SetRefreshRequest(int nRequest);
    void SetUsbNotice(int nRequest);
    void SetSelectedButton(int nButton);
    void ResetDevice();

    // The page's shared state as the protocol left it.
    static DWORD GetDeviceIp();
    static int GetRefreshRequest();
    static int GetSelectedButton();

    int m_bBuilt;

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
