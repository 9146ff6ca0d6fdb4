#pragma once
#include "platform/mfc/CString.h"
#include "platform/mfc/CWnd.h"

// Page 2: the settings of the serial ports and of the Modbus TCP slave.
class CConfigure_Network : public CWnd
{
public:
    CConfigure_Network();

    BOOL Create(CWnd* pParent);

    // Page protocol: each only writes the page's shared state.
    void SetDevice(DWORD dwIp, BYTE byUnit, int nPort);
    void SetSerialPort(CString strPort);
    void SetTcpLoadRequest(int nRequest);
    void SetUsbLoadRequest(int nRequest);
    void SetSelectedButton(int nButton);
    void Reset();
    void ShowButtons(BOOL bShow);

    // The page's shared state as the protocol left it.
    static DWORD GetDeviceIp();
    static CString GetSerialPort();
    static int GetTcpLoadRequest();
    static int GetUsbLoadRequest();
    static int GetSelectedButton();

    // Register data as received and as checked for a save: the serial
    // settings, then the Modbus TCP slave settings, high byte first.
    BYTE m_abyReadBlock[22];
    BYTE m_abySaveBlock[22];
    BYTE m_byUnit;
    int m_nTransaction;

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
