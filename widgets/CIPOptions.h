#pragma once
#include "comm/CCommonWnds.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CString.h"

// The "Change IP" dialog: new address, mask, gateway, DHCP and restart flags and
// the four service ports of one device. The device list sets the start values.
class CIPOptions : public CDialog
{
public:
    explicit CIPOptions(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    // Shown at opening (the strings) and read back on OK (the bytes), first octet first.
    BYTE m_abyIpAddress[4];
    CString m_strIpAddress;
    BYTE m_abySubnetMask[4];
    CString m_strSubnetMask;
    BYTE m_abyGatewayAddress[4];
    CString m_strGatewayAddress;
    int m_nDhcpOn;
    int m_nRestartOn;
    // FTP data, FTP command, web and Modbus TCP port, each high byte first.
    BYTE m_abyPortWords[8];
    CCommonWnds m_common;
    int m_anPorts[4];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void FillControls();
    void SetLabels();
    void EnableAddressControls();
    void ReadControls();

    void OnDhcpClicked();
    void OnPortChanged(UINT nId);
    DECLARE_MESSAGE_MAP()
};
