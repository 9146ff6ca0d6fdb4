/*
 * A dialog for the device's IP settings. OnInitDialog shows the address text, the DHCP flag and
 * the port words already stored in the members. OnOK validates the ports, reads every control back
 * into the byte arrays and flags, and tells the user whether the device will restart. Each port is
 * kept twice: as two bytes in m_abyPortWords for the device, and as an int in m_anPorts for data
 * exchange with its edit control.
 */
#include "widgets/CIPOptions.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CDataExchange.h"
#include <commctrl.h>
#include "res/resource.h"
#include <cstdio>
#include <cstring>

namespace {

const int kAddressControls[] = { IDC_IP_ADDRESS, IDC_SUBNET_MASK, IDC_GATEWAY };
const int kPortControls[] = { IDC_FTP_DATA_PORT, IDC_FTP_COMMAND_PORT, IDC_WEB_SERVER_PORT, IDC_MODBUS_TCP_PORT };

// Pairs each label control with the string resource its text is loaded from.
const struct { int nControl; UINT nTextId; } kLabels[] = {
    { IDC_IP_ADDRESS_LABEL, IDS_IP_ADDRESS },          { IDC_SUBNET_MASK_LABEL, IDS_SUBNET_MASK },
    { IDC_GATEWAY_LABEL, IDS_GATEWAY },                { IDC_DHCP_LABEL, IDS_DHCP },
    { IDC_RESTART_LABEL, IDS_RESTART },                { IDC_FTP_DATA_PORT_LABEL, IDS_FTP_DATA_PORT },
    { IDC_FTP_COMMAND_PORT_LABEL, IDS_FTP_COMMAND_PORT }, { IDC_WEB_SERVER_PORT_LABEL, IDS_WEB_SERVER_PORT },
    { IDC_MODBUS_TCP_PORT_LABEL, IDS_MODBUS_TCP_PORT },
};

// Five digits are enough for 65535, the largest port.
const int kPortDigits = 5;

// Dotted text into an address control; text that is no address leaves it blank.
void ShowAddress(CWnd* pControl, const CString& strAddress)
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    char chExtra = 0;
    if (std::sscanf(strAddress.GetString(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &chExtra) != 4
        || a > 255 || b > 255 || c > 255 || d > 255) {
        pControl->SendMessage(IPM_CLEARADDRESS);
        return;
    }
    // MAKEIPADDRESS puts the first octet in the high byte, the order the IPM messages use.
    pControl->SendMessage(IPM_SETADDRESS, 0, MAKEIPADDRESS(a, b, c, d));
}

void ReadAddress(const CWnd* pControl, BYTE abyAddress[4])
{
    DWORD dwAddress = 0;
    pControl->SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress));
    // FIRST_IPADDRESS takes the high byte, so the bytes come out in dotted-text order.
    abyAddress[0] = static_cast<BYTE>(FIRST_IPADDRESS(dwAddress));
    abyAddress[1] = static_cast<BYTE>(SECOND_IPADDRESS(dwAddress));
    abyAddress[2] = static_cast<BYTE>(THIRD_IPADDRESS(dwAddress));
    abyAddress[3] = static_cast<BYTE>(FOURTH_IPADDRESS(dwAddress));
}

} // namespace

BEGIN_MESSAGE_MAP(CIPOptions, CDialog)
    ON_BN_CLICKED(IDC_DHCP, OnDhcpClicked)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_FTP_DATA_PORT, IDC_MODBUS_TCP_PORT, OnPortChanged)
END_MESSAGE_MAP()

CIPOptions::CIPOptions(CWnd* pParent)
    : CDialog(IDD_CHANGE_IP, pParent), m_abyIpAddress(), m_abySubnetMask(), m_abyGatewayAddress(), m_nDhcpOn(0),
      m_nRestartOn(0), m_abyPortWords(), m_anPorts()
{
}

void CIPOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < 4; ++i) {
        DDX_Text(pDX, kPortControls[i], m_anPorts[i]);
        // A port outside 0 to 65535 makes UpdateData(TRUE) fail with a message.
        DDV_MinMaxInt(pDX, m_anPorts[i], 0, 65535);
    }
}

BOOL CIPOptions::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillControls();
    return TRUE;
}

void CIPOptions::FillControls()
{
    ShowAddress(GetDlgItem(IDC_IP_ADDRESS), m_strIpAddress);
    ShowAddress(GetDlgItem(IDC_SUBNET_MASK), m_strSubnetMask);
    ShowAddress(GetDlgItem(IDC_GATEWAY), m_strGatewayAddress);
    // Only a value of exactly 1 checks DHCP.
    GetDlgItem(IDC_DHCP)->SendMessage(BM_SETCHECK, m_nDhcpOn == 1 ? BST_CHECKED : BST_UNCHECKED);
    // Restart always starts unchecked, whatever m_nRestartOn holds.
    GetDlgItem(IDC_RESTART)->SendMessage(BM_SETCHECK, BST_UNCHECKED);
    // Reads the DHCP box, so it must come after the box is set.
    EnableAddressControls();
    for (int i = 0; i < 4; ++i)
        m_anPorts[i] = CCommonWnds::MakeWord(m_abyPortWords[2 * i], m_abyPortWords[2 * i + 1]);
    // Pushes m_anPorts into the edit controls.
    UpdateData(FALSE);
    SetLabels();
}

void CIPOptions::SetLabels()
{
    for (const auto& label : kLabels) {
        CString strText;
        strText.LoadString(label.nTextId);
        SetDlgItemText(label.nControl, strText);
    }
}

// With DHCP the device takes its addresses from the network.
void CIPOptions::EnableAddressControls()
{
    const BOOL bDhcp = GetDlgItem(IDC_DHCP)->SendMessage(BM_GETCHECK) == BST_CHECKED;
    for (int nControl : kAddressControls)
        GetDlgItem(nControl)->EnableWindow(!bDhcp);
}

void CIPOptions::OnDhcpClicked()
{
    EnableAddressControls();
}

void CIPOptions::OnPortChanged(UINT nId)
{
    // Every change caps the field at five digits and pulls all four ports back, with their range
    // checks.
    GetDlgItem(static_cast<int>(nId))->SendMessage(EM_LIMITTEXT, kPortDigits);
    UpdateData(TRUE);
}

void CIPOptions::ReadControls()
{
    ReadAddress(GetDlgItem(IDC_IP_ADDRESS), m_abyIpAddress);
    ReadAddress(GetDlgItem(IDC_SUBNET_MASK), m_abySubnetMask);
    ReadAddress(GetDlgItem(IDC_GATEWAY), m_abyGatewayAddress);
    m_nDhcpOn = GetDlgItem(IDC_DHCP)->SendMessage(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
    m_nRestartOn = GetDlgItem(IDC_RESTART)->SendMessage(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
        m_abyPortWords[2 * i] = CCommonWnds::WordByte(static_cast<unsigned>(m_anPorts[i]), 0);
        m_abyPortWords[2 * i + 1] = CCommonWnds::WordByte(static_cast<unsigned>(m_anPorts[i]), 1);
    }
}

void CIPOptions::OnOK()
{
    // A failed range check leaves the dialog open and the members unread.
    if (!UpdateData(TRUE))
        return;
    ReadControls();
    // With restart checked the user is told the device will reboot; otherwise, that a reset is
    // needed to apply the settings.
    AfxMessageBox(m_nRestartOn == 1 ? IDS_DEVICE_WILL_REBOOT : IDS_RESET_TO_APPLY, MB_OK);
    EndDialog(IDOK);
}
