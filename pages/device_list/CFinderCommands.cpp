/*
 * Runs the context-menu commands for a device: change IP, open its web page, restart, delete
 * archive and default configuration. Network commands use the device saved at the last
 * right-click. They copy the password from the dialog into a parameter block, send it as one
 * broadcast datagram, wipe the passwords right after sending, and wait for the reply. The reply is
 * matched by the device's current table index and its IP. USB commands address the device through
 * the selected-device text instead. Change IP and restart end by resetting the shown device and
 * the other pages and starting a new search.
 */
#include "pages/device_list/CFinder.h"
#include "pages/device_list/DeviceListRows.h"
#include "pages/device_list/DeviceListState.h"
#include "comm/ModbusRtuExchange.h"
#include "comm/RegisterMap.h"
#include "platform/mfc/AfxMessageBox.h"
#include "widgets/CommMode.h"
#include "res/resource.h"
#include <shellapi.h>
#include <cstring>

using namespace device_list;

namespace {

DWORD BroadcastAddress()
{
    // Every byte of INADDR_BROADCAST is 0xFF, so the byte order does not change the value.
    return htonl(INADDR_BROADCAST);
}

} // namespace

// Where the device of the last right-click stands in the table now; -1 when
// a search has dropped it. Its reply then updates no entry.
int CFinder::CommandDeviceIndex() const
{
    // The table stays locked for the whole scan, so a running search cannot change it halfway
    // through.
    const auto lock = g_listConnection.LockTable();
    const int nCount = g_listConnection.GetDeviceCount();
    for (int i = 0; i < nCount; ++i) {
        const DeviceEntry& entry = g_listConnection.m_aDevices[i];
        // Both the MAC and the IP must match, so a device that now has a new IP counts as dropped
        // and gives -1.
        if (std::memcmp(entry.abyMac, m_commandDevice.abyMac, sizeof entry.abyMac) == 0
            && entry.dwIpAddress == m_commandDevice.dwIpAddress)
            return i;
    }
    return -1;
}

BOOL CFinder::CopyPasswordToCommand()
{
    // Cleared before the dialog opens, so a cancelled dialog leaves no password from an earlier
    // command in the block.
    std::memset(m_commandParams.achPassword, 0, sizeof m_commandParams.achPassword);
    if (m_dlgPassword.DoModal() != IDOK)
        return FALSE;
    CopyPasswordField(m_commandParams.achPassword, m_dlgPassword.m_strPassword);
    return TRUE;
}

BOOL CFinder::CopyPasswordToChangeIp()
{
    std::memset(m_changeIpParams.achPassword, 0, sizeof m_changeIpParams.achPassword);
    if (m_dlgPassword.DoModal() != IDOK)
        return FALSE;
    CopyPasswordField(m_changeIpParams.achPassword, m_dlgPassword.m_strPassword);
    return TRUE;
}

// The password is needed for one datagram only.
void CFinder::WipePasswords()
{
    WipePasswordField(m_commandParams.achPassword);
    WipePasswordField(m_changeIpParams.achPassword);
    m_dlgPassword.WipePassword();
}

void CFinder::EndWithNewSearch()
{
    if (GetCommMode() == COMM_MODE_MODBUS_TCP)
        StartNetworkSearch();
    else
        StartUsbSearch();
    g_bDeviceShown = 0;
    ShowTitle();
    ResetOtherPages();
}

void CFinder::OnChangeIp()
{
    if (!m_bCommandDeviceValid || m_dlgChangeIp.DoModal() != IDOK)
        return;
    // Must run before the password copy: the memset below zeroes the whole block, password field
    // included.
    FillChangeIpParams();
    if (!CopyPasswordToChangeIp())
        return;
    SendChangeIp();
}

void CFinder::FillChangeIpParams()
{
    ChangeIpParams& params = m_changeIpParams;
    std::memset(&params, 0, sizeof params);
    params.byRestart = static_cast<BYTE>(m_dlgChangeIp.m_nRestartOn);
    params.byDhcp = static_cast<BYTE>(m_dlgChangeIp.m_nDhcpOn);
    std::memcpy(params.abyIp, m_dlgChangeIp.m_abyIpAddress, 4);
    std::memcpy(params.abyMac, m_commandDevice.abyMac, 6);
    std::memcpy(params.abyGateway, m_dlgChangeIp.m_abyGatewayAddress, 4);
    std::memcpy(params.abyMask, m_dlgChangeIp.m_abySubnetMask, 4);
    // The dialog's port bytes hold four ports of two bytes each: FTP data, FTP command, web, then
    // Modbus.
    std::memcpy(params.abyFtpDataPort, &m_dlgChangeIp.m_abyPortWords[0], 2);
    std::memcpy(params.abyFtpCommandPort, &m_dlgChangeIp.m_abyPortWords[2], 2);
    std::memcpy(params.abyWebPort, &m_dlgChangeIp.m_abyPortWords[4], 2);
    std::memcpy(params.abyModbusPort, &m_dlgChangeIp.m_abyPortWords[6], 2);
}

void CFinder::SendChangeIp()
{
    const int nSent = g_listConnection.SendChangeIpCommand(BroadcastAddress(), m_changeIpParams);
    // The passwords are wiped whether or not the datagram was sent.
    WipePasswords();
    if (nSent != 1)
        return;
    const int nCode = g_listConnection.WaitCheckedReply(CommandDeviceIndex(), m_commandDevice.dwIpAddress);
    // Without a restart, the reply code is always reported, and code 3 also brings the saved
    // message. With a restart, code 1 is not reported.
    if (m_dlgChangeIp.m_nRestartOn != 1) {
        CCommonWnds::ShowConnectionError(nCode);
        if (nCode == 3)
            AfxMessageBox(IDS_CONFIGURATION_SAVED, MB_OK);
    } else if (nCode != 1) {
        // A device that restarts may go quiet before it answers.
        CCommonWnds::ShowConnectionError(nCode);
    }
    // The saved device is dropped, so the next command needs a new right-click.
    m_bCommandDeviceValid = FALSE;
    EndWithNewSearch();
}

void CFinder::OnGoToWww()
{
    if (!m_bCommandDeviceValid)
        return;
    ::ShellExecuteA(m_hWnd, nullptr, MakeDeviceWebAddress(m_commandDevice), nullptr, nullptr, SW_SHOWNORMAL);
}

void CFinder::OnRestart()
{
    // Shown before either path, even when the network restart is later cancelled or fails.
    AfxMessageBox(IDS_DEVICE_WILL_REBOOT, MB_OK);
    if (GetCommMode() == COMM_MODE_MODBUS_TCP) {
        RestartOverNetwork();
        // The new search starts whether or not the restart was sent.
        StartNetworkSearch();
    } else {
        RunUsbCommand(COMMAND_RESTART);
        StartUsbSearch();
    }
    g_bDeviceShown = 0;
    ShowTitle();
    ResetOtherPages();
}

void CFinder::RestartOverNetwork()
{
    std::memset(m_commandParams.achPassword, 0, sizeof m_commandParams.achPassword);
    if (!m_bCommandDeviceValid || AfxMessageBox(IDS_CONFIRM_RESTART, MB_OKCANCEL) != IDOK)
        return;
    if (!CopyPasswordToCommand())
        return;
    const int nSent = g_listConnection.SendRestartCommand(BroadcastAddress(), m_commandParams);
    WipePasswords();
    if (nSent != 1) {
        AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
        return;
    }
    const int nCode = g_listConnection.WaitCheckedReply(CommandDeviceIndex(), m_commandDevice.dwIpAddress);
    if (nCode != 1)
        CCommonWnds::ShowConnectionError(nCode);
    m_bCommandDeviceValid = FALSE;
    g_bDeviceShown = 0;
    ShowTitle();
    // Only these two pages are reset here. OnRestart then calls ResetOtherPages as well.
    m_wndConfigureIp.Reset();
    m_wndConfigureNetwork.Reset();
}

void CFinder::OnDeleteArchive()
{
    if (GetCommMode() == COMM_MODE_MODBUS_TCP)
        SendNetworkCommand(TRUE);
    else
        RunUsbCommand(COMMAND_DELETE_ARCHIVE);
}

void CFinder::OnDefaultConfiguration()
{
    if (GetCommMode() == COMM_MODE_MODBUS_TCP)
        SendNetworkCommand(FALSE);
    else
        DefaultConfigOverUsb();
}

// Delete archive and default configuration: one datagram, one reply.
void CFinder::SendNetworkCommand(BOOL bDeleteArchive)
{
    if (!m_bCommandDeviceValid || !CopyPasswordToCommand())
        return;
    const int nSent = bDeleteArchive ? g_listConnection.SendDeleteArchiveCommand(BroadcastAddress(), m_commandParams)
                                     : g_listConnection.SendDefaultConfigCommand(BroadcastAddress(), m_commandParams);
    WipePasswords();
    if (nSent != 1) {
        AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
        return;
    }
    // These commands wait with WaitCommandReply, not the checked wait used for change IP and
    // restart.
    const int nCode = g_listConnection.WaitCommandReply(CommandDeviceIndex(), m_commandDevice.dwIpAddress);
    CCommonWnds::ShowConnectionError(nCode);
    // Code 3 brings a message that depends on the command: archive removed, or defaults that need
    // a restart.
    if (nCode == 3)
        AfxMessageBox(bDeleteArchive ? IDS_ARCHIVE_REMOVED : IDS_DEFAULTS_NEED_RESTART, MB_OK);
}

void CFinder::RunUsbCommand(int nCode)
{
    // USB commands go to the selected device's text and do not check m_bCommandDeviceValid.
    if (!RunCommandOverUsb(g_listUsb, GetSelectedDeviceText(), nCode)) {
        AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
        return;
    }
    if (nCode == COMMAND_DELETE_ARCHIVE)
        AfxMessageBox(IDS_ARCHIVE_REMOVED, MB_OK);
}

void CFinder::DefaultConfigOverUsb()
{
    // Restoring the defaults over USB takes its own pause, which the simple command path does not.
    if (!RestoreDefaultsOverUsb(g_listUsb, GetSelectedDeviceText(), DEFAULT_CONFIG_PAUSE_MS)) {
        AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
        return;
    }
    AfxMessageBox(IDS_DEFAULTS_NEED_RESTART, MB_OK);
}
