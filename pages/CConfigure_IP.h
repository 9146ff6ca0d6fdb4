#pragma once
#include "platform/mfc/CString.h"
#include "platform/mfc/CWnd.h"

// Page 1: the network settings of one device.
class CConfigure_IP : public CWnd
{
public:
    CConfigure_IP();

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

    // The loaded settings, raw register bytes in register order.
    BYTE m_abyMac[6];
    BYTE m_abyIp[4];
    BYTE m_abyMask[4];
    BYTE m_abyGateway[4];
    BYTE m_abyDhcp[2];
    BYTE m_abyRate[2];
    BYTE m_abyWebPort[2];
    BYTE m_abyFtpCommandPort[2];
    BYTE m_abyFtpDataPort[2];
    char m_achName[8];
    char m_achDescription[20];
    CString m_strTitle;
    int m_bBuilt;
    BYTE m_byUnit;
    int m_nDhcp;
    int m_nTransaction;

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
