// The device commands of the list's context menu in Modbus TCP mode, against
// simulated devices that log what they carried out.
#include "FinderFixture.h"
#include "pages/device_list/DeviceListState.h"
#include "pages/ip/CConfigure_IP.h"
#include "res/resource.h"
#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

// Items of the context menu in Modbus TCP mode, by position.
enum { CHANGE_IP = 0, GO_TO_WWW = 1, RESTART = 2, DELETE_ARCHIVE = 3, DEFAULT_CONFIGURATION = 4 };

// A lab address that no device has at the start.
const char kNewAddress[] = "198.19.1.0";

using FinderCommands = FinderFixture;

// Fills the "Change IP" dialog as a user would: a new address, the restart box.
std::function<int(HWND)> ChangeAddressTo(const char* pszAddress, bool bRestart)
{
    return [pszAddress, bRestart](HWND hDialog) {
        const DWORD dwAddress = ntohl(inet_addr(pszAddress));
        SendDlgItemMessageA(hDialog, IDC_IP_ADDRESS, IPM_SETADDRESS, 0, static_cast<LPARAM>(dwAddress));
        CheckDlgButton(hDialog, IDC_RESTART, bRestart ? BST_CHECKED : BST_UNCHECKED);
        return IDOK;
    };
}

// A device's address-like registers (two words, four octets) as dotted text.
std::string DottedRegisters(LabControl& lab, int nDevice, int nRegister)
{
    std::string strDotted;
    for (int nWord = 0; nWord < 2; ++nWord) {
        const int nValue = std::stoi(lab.Send("word " + std::to_string(nDevice) + " " + std::to_string(nRegister + nWord)));
        strDotted += (nWord ? "." : "") + std::to_string(nValue >> 8) + "." + std::to_string(nValue & 0xFF);
    }
    return strDotted;
}

TEST_F(FinderCommands, MenuOfAListedDeviceOffersTheFiveNetworkCommands)
{
    m_lab.Reset(1);
    Start();
    RightClick(1, -1);
    EXPECT_EQ(std::vector<UINT>({ ID_DEVICE_CHANGE_IP, ID_DEVICE_GO_TO_WWW, ID_DEVICE_RESTART,
                                  ID_DEVICE_DELETE_ARCHIVE, ID_DEVICE_DEFAULT_CONFIGURATION }),
              m_menuItems);
    EXPECT_EQ(m_lab.Address(0), CConfigure_IP::GetDeviceIp());
    EXPECT_TRUE(m_host.Messages().empty());
}

TEST_F(FinderCommands, AcceptedCommandsReportTheirResultAndForgetThePassword)
{
    const struct { int nItem; UINT nMessage; const char* pszOpcode; } cases[] = {
        { DELETE_ARCHIVE, IDS_ARCHIVE_REMOVED, "FD" },
        { DEFAULT_CONFIGURATION, IDS_DEFAULTS_NEED_RESTART, "FB" },
    };
    m_lab.Reset(2);
    Start();
    for (const auto& c : cases) {
        m_lab.Reset(2);
        m_host.ForgetMessages();
        RightClick(RowOfDevice(1), c.nItem);
        EXPECT_EQ(std::vector<UINT>({ c.nMessage }), m_host.Messages()) << c.pszOpcode;
        EXPECT_EQ(c.pszOpcode, m_lab.Send("udpcommands 1"));
        EXPECT_EQ("", m_lab.Send("udpcommands 0"));
        EXPECT_EQ(std::string(PASSWORD_SIZE, '\0'), std::string(Page().m_commandParams.achPassword, PASSWORD_SIZE));
        EXPECT_TRUE(Page().m_dlgPassword.m_strPassword.IsEmpty());
        // Neither command searches again.
        EXPECT_EQ(0, CFinder::GetRunningSearches());
    }
}

TEST_F(FinderCommands, WrongPasswordIsRefusedForEveryCommand)
{
    const struct { int nItem; std::vector<UINT> messages; } cases[] = {
        { CHANGE_IP, { IDS_RESET_TO_APPLY, IDS_CONNECTION_ERROR } },
        { RESTART, { IDS_DEVICE_WILL_REBOOT, IDS_CONFIRM_RESTART, IDS_CONNECTION_ERROR } },
        { DELETE_ARCHIVE, { IDS_CONNECTION_ERROR } },
        { DEFAULT_CONFIGURATION, { IDS_CONNECTION_ERROR } },
    };
    m_lab.Reset(1);
    Start();
    m_strPassword = "guess";
    for (const auto& c : cases) {
        m_host.ForgetMessages();
        RightClick(1, c.nItem);
        WaitForSearches();
        EXPECT_EQ(c.messages, m_host.Messages()) << "menu item " << c.nItem;
        EXPECT_EQ("", m_lab.Send("udpcommands 0"));
    }
}

// A reply that came after its command's wait was over, or the second copy of
// one, waits in the socket: the next command's result is its own reply's.
TEST_F(FinderCommands, AReplyLeftFromAnEarlierCommandIsNotTheNextOnesReply)
{
    const struct {
        const char* pszFault;
        const char* pszPassword;
        const char* pszNextFault;
        const char* pszNextPassword;
        UINT nNextMessage;
    } cases[] = {
        // Replies after 4.5 s; then at once, refusing a wrong password.
        { "delay 4.5", "admin", "delay 0", "guess", IDS_CONNECTION_ERROR },
        // Sends every datagram twice: a refusal, then a command carried out.
        { "duplicate", "guess", "duplicate", "admin", IDS_DEFAULTS_NEED_RESTART },
    };
    m_lab.Reset(1);
    Start();
    for (const auto& c : cases) {
        m_lab.Reset(1);
        m_lab.Fault(0, c.pszFault);
        m_host.ForgetMessages();
        m_strPassword = c.pszPassword;
        RightClick(1, DELETE_ARCHIVE);
        EXPECT_EQ(std::vector<UINT>({ IDS_CONNECTION_ERROR }), m_host.Messages()) << c.pszFault;
        // The late reply, or the refusal's copy, has reached the program.
        ASSERT_EQ(1, device_list::g_listConnection.m_socket.WaitReadable(2, 0)) << c.pszFault;
        m_lab.Fault(0, c.pszNextFault);
        m_host.ForgetMessages();
        m_strPassword = c.pszNextPassword;
        RightClick(1, DEFAULT_CONFIGURATION);
        EXPECT_EQ(std::vector<UINT>({ c.nNextMessage }), m_host.Messages()) << c.pszFault;
    }
}

TEST_F(FinderCommands, ChangeIpWaitsForTheReplyUnlessTheDeviceRestarts)
{
    const struct { bool bRestart; bool bSilent; std::vector<UINT> messages; } cases[] = {
        { true, false, { IDS_DEVICE_WILL_REBOOT } },
        { true, true, { IDS_DEVICE_WILL_REBOOT } },
        { false, true, { IDS_RESET_TO_APPLY, IDS_CONNECTION_ERROR } },
        { false, false, { IDS_RESET_TO_APPLY, IDS_CONFIGURATION_SAVED } },
    };
    m_lab.Reset(1);
    Start();
    for (const auto& c : cases) {
        m_lab.Reset(1);
        PressRefresh();
        if (c.bSilent)
            m_lab.Fault(0, "silent");
        m_host.ForgetMessages();
        m_changeIp = ChangeAddressTo(kNewAddress, c.bRestart);
        RightClick(1, CHANGE_IP);
        WaitForSearches();
        EXPECT_EQ(c.messages, m_host.Messages()) << "restart " << c.bRestart << ", silent " << c.bSilent;
        // Every change of IP ends with a new search and the pages reset.
        EXPECT_EQ(0u, CConfigure_IP::GetDeviceIp());
        EXPECT_EQ(0, CFinder::IsDeviceShown());
    }
}

// Everything the dialog holds reaches the device; with DHCP on, the address
// fields are locked but their values still go.
TEST_F(FinderCommands, ChangeIpDeliversEveryFieldOfTheDialog)
{
    m_lab.Reset(1);
    Start();
    m_changeIp = [](HWND hDialog) {
        SendDlgItemMessageA(hDialog, IDC_IP_ADDRESS, IPM_SETADDRESS, 0, MAKEIPADDRESS(198, 19, 0, 10));
        SendDlgItemMessageA(hDialog, IDC_SUBNET_MASK, IPM_SETADDRESS, 0, MAKEIPADDRESS(255, 255, 255, 0));
        SendDlgItemMessageA(hDialog, IDC_GATEWAY, IPM_SETADDRESS, 0, MAKEIPADDRESS(198, 19, 0, 1));
        SetDlgItemTextA(hDialog, IDC_FTP_DATA_PORT, "2020");
        SetDlgItemTextA(hDialog, IDC_FTP_COMMAND_PORT, "2121");
        SetDlgItemTextA(hDialog, IDC_WEB_SERVER_PORT, "8080");
        SetDlgItemTextA(hDialog, IDC_MODBUS_TCP_PORT, "5020");
        CheckDlgButton(hDialog, IDC_DHCP, BST_CHECKED);
        SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDC_DHCP, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDialog, IDC_DHCP)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDialog, IDC_SUBNET_MASK)));
        return IDOK;
    };
    RightClick(1, CHANGE_IP);
    WaitForSearches();
    EXPECT_EQ(std::vector<UINT>({ IDS_RESET_TO_APPLY, IDS_CONFIGURATION_SAVED }), m_host.Messages());
    EXPECT_EQ("198.19.0.10", DottedRegisters(m_lab, 0, 4019));
    EXPECT_EQ("255.255.255.0", DottedRegisters(m_lab, 0, 4021));
    EXPECT_EQ("198.19.0.1", DottedRegisters(m_lab, 0, 4023));
    EXPECT_EQ("1", m_lab.Send("word 0 4025"));
    EXPECT_EQ(std::vector<std::string>({ "2020", "2121", "8080", "5020" }),
              std::vector<std::string>({ m_lab.Send("word 0 4032"), m_lab.Send("word 0 4031"),
                                         m_lab.Send("word 0 4029"), m_lab.Send("word 0 4062") }));
}

TEST_F(FinderCommands, DeviceIsFoundAtItsNewAddressAfterChangeIpWithRestart)
{
    m_lab.Reset(1);
    Start();
    m_changeIp = ChangeAddressTo(kNewAddress, true);
    RightClick(1, CHANGE_IP);
    WaitForSearches();
    EXPECT_EQ("FE", m_lab.Send("udpcommands 0"));
    // The device is back once its restart is over.
    ASSERT_TRUE(PumpUntil([&] { return m_lab.Address(0) == inet_addr(kNewAddress); }, 5000));
    PressRefresh();
    ASSERT_EQ(2, Grid().GetRowCount());
    EXPECT_EQ(kNewAddress, CellText(1, 3));
}

TEST_F(FinderCommands, RestartCancelledAtTheConfirmationStillSearchesAgain)
{
    m_lab.Reset(1);
    Start();
    m_host.Answer(IDS_CONFIRM_RESTART, IDCANCEL);
    const int nDatagrams = std::stoi(m_lab.Send("datagrams"));
    RightClick(1, RESTART);
    WaitForSearches();
    EXPECT_EQ(std::vector<UINT>({ IDS_DEVICE_WILL_REBOOT, IDS_CONFIRM_RESTART }), m_host.Messages());
    EXPECT_EQ("", m_lab.Send("udpcommands 0"));
    // Only the new search's request went out.
    EXPECT_EQ(nDatagrams + 1, std::stoi(m_lab.Send("datagrams")));
    EXPECT_EQ("ff0602", m_lab.Send("lastdatagram").substr(0, 6));
    EXPECT_EQ(0u, CConfigure_IP::GetDeviceIp());
}

TEST_F(FinderCommands, RestartIsTakenAndTheListSearchedAgain)
{
    m_lab.Reset(1);
    Start();
    RightClick(1, RESTART);
    WaitForSearches();
    EXPECT_EQ(std::vector<UINT>({ IDS_DEVICE_WILL_REBOOT, IDS_CONFIRM_RESTART }), m_host.Messages());
    EXPECT_EQ("FC", m_lab.Send("udpcommands 0"));
}

// The command's device is the one right-clicked, even when a search started
// while its password is asked for puts another device in its table entry.
TEST_F(FinderCommands, CommandActsOnTheRightClickedDeviceAfterASearchReordersTheTable)
{
    m_lab.Reset(3);
    Start();
    const int nRow = RowOfDevice(2);
    m_onPassword = [this] {
        m_onPassword = nullptr;
        m_lab.Fault(0, "delay 0.2");
        m_lab.Fault(1, "delay 0.2");
        // As after a switch back to Modbus TCP mode: the next tick searches.
        Page().SetUsbSearchRequest(0);
        ASSERT_TRUE(PumpUntil([] { return CFinder::IsAutoSearchDone() != 0; }));
        WaitForSearches();
        ASSERT_EQ(1, RowOfDevice(0));
    };
    RightClick(nRow, DELETE_ARCHIVE);
    EXPECT_EQ(std::vector<UINT>({ IDS_ARCHIVE_REMOVED }), m_host.Messages());
    EXPECT_EQ("FD", m_lab.Send("udpcommands 2"));
    EXPECT_EQ("", m_lab.Send("udpcommands 0"));
}

} // namespace
