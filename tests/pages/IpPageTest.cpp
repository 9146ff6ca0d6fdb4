// The IP page driven through its real window against simulated devices: over
// Modbus TCP in the lab and over USB on the serial lab's line.
#include "support/LabControl.h"
#include "usb/SerialLab.h"
#include "comm/ModbusTcpExchange.h"
#include "pages/CConfigure_IP.h"
#include "pages/CConfigure_IPFile.h"
#include "pages/CGridCellCombo.h"
#include "support/MessagePump.h"
#include "support/PromptRecorder.h"
#include "shell/widgets/CommMode.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <sstream>

using namespace ip_page;

namespace {

constexpr int PORT = 502;
constexpr DWORD OPERATION_WAIT_MS = 30000;
const char* const REFUSING_ADDRESS = "198.19.0.200";   // a lab address where nothing listens
const char* const UNANSWERED_ADDRESS = "198.18.9.9";   // on the lab's link, owned by nobody

struct RegisterWrite
{
    int nRegister;
    std::string strData;
    double dSeconds;
};

// "REGISTER:HEX@SECONDS ..." as the simulator reports a device's writes.
std::vector<RegisterWrite> ParseWrites(const std::string& strWrites)
{
    std::vector<RegisterWrite> writes;
    std::istringstream words(strWrites);
    std::string strWord;
    while (words >> strWord) {
        const size_t nColon = strWord.find(':');
        const size_t nAt = strWord.find('@');
        writes.push_back({std::atoi(strWord.substr(0, nColon).c_str()), strWord.substr(nColon + 1, nAt - nColon - 1),
                          std::atof(strWord.substr(nAt + 1).c_str())});
    }
    return writes;
}

class IpPage : public testing::Test
{
protected:
    void SetUp() override
    {
        m_lab.Reset(1);
        g_bUdpCommandSent = 0;
        RegisterMainWindow(m_nMode);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "KT47Config", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                      820, 480, nullptr, nullptr));
        ASSERT_TRUE(m_page.Create(&m_parent));
        m_page.MoveWindow(0, 0, 800, 440);
        m_page.ShowWindow(SW_SHOW);
        m_page.SetSelectedButton(2);
    }

    void TearDown() override
    {
        EXPECT_TRUE(PumpUntil([&] { return !ProgressUp(); }, OPERATION_WAIT_MS));
        m_page.DestroyWindow();
        m_parent.DestroyWindow();
        UnregisterMainWindow(m_nMode);
    }

    void UseTcp(DWORD dwAddress = 0)
    {
        m_nMode = COMM_MODE_MODBUS_TCP;
        m_page.SetDevice(dwAddress ? dwAddress : m_lab.Address(0), 0, PORT);
    }

    void UseUsb(const std::string& strFaults = std::string())
    {
        m_nMode = COMM_MODE_USB;
        SerialLab::SetConverters({{KT47_DESCRIPTION, KT47_USB_ID, SerialLab::ComPort(1)}});
        SerialLab::Prepare(1, strFaults);
        m_page.SetSerialPort(SerialLab::PortText(1).c_str());
    }

    // The message boxes shown so far, by string id.
    std::vector<UINT> Messages()
    {
        std::vector<UINT> ids;
        for (const AfxUserPrompt& prompt : m_prompts.Prompts()) {
            if (prompt.kind == AfxPromptKind::MessageBox)
                ids.push_back(prompt.nTextId);
        }
        return ids;
    }

    bool ProgressUp() const { return g_dlgProgress.m_hWnd && ::IsWindowVisible(g_dlgProgress.m_hWnd); }
    bool ControlsShown() const { return ::IsWindowVisible(g_arrButtons[BUTTON_LOAD].m_hWnd) != FALSE; }
    CString Value(int nRow) const { return g_pGrid->GetItemText(nRow, 1); }

    // Until the operation has said what it says and given the page back.
    bool WaitForMessages(size_t nCount)
    {
        return PumpUntil([&] { return Messages().size() >= nCount && !ProgressUp() && ControlsShown(); },
                         OPERATION_WAIT_MS);
    }

    void LoadByRequest()
    {
        if (m_nMode == COMM_MODE_MODBUS_TCP)
            m_page.SetTcpLoadRequest(1);
        else
            m_page.SetUsbLoadRequest(1);
        ASSERT_TRUE(PumpUntil([&] { return !Value(IP_ROW_MAC_ADDRESS).IsEmpty() && !ProgressUp() && ControlsShown(); },
                              OPERATION_WAIT_MS));
    }

    // A plain click leaves the button with the focus and nothing else.
    void Click(UINT nId, int nSlot, UINT nExtraState = 0)
    {
        CPageButton& button = g_arrButtons[nSlot];
        button.SetFocus();
        if (nExtraState)
            button.SetState(TRUE);
        m_page.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(button.GetSafeHwnd()));
        if (nExtraState)
            button.SetState(FALSE);
    }

    void SetValue(int nRow, LPCSTR pszText) { g_pGrid->SetItemText(nRow, 1, pszText); }

    bool Locked(int nRow) const
    {
        return (g_pGrid->GetItemState(nRow, 1) & GVIS_READONLY) != 0;
    }

    // The device's registers of the page's blocks, one word each.
    std::vector<std::string> DeviceWords()
    {
        std::vector<std::string> words;
        for (int nRegister = 4016; nRegister <= 4054; ++nRegister)
            words.push_back(m_lab.Send("word 0 " + std::to_string(nRegister)));
        return words;
    }

    std::vector<RegisterWrite> DeviceWrites() { return ParseWrites(m_lab.Send("writes 0")); }

    // Settings other than the simulator's own, written as the test's own client.
    void PrepareDevice(const BYTE abyDhcpAndRate[4], const char achName[8])
    {
        CEthernetConnection connection;
        connection.ConnectModbusTcp(PORT, m_lab.Address(0));
        ASSERT_EQ(0, connection.m_nErrorState);
        BYTE abyBlock[5 + 8];
        MakeWriteBlock(4025, 2, abyDhcpAndRate, abyBlock);
        ASSERT_TRUE(WriteRegistersOverTcp(connection, PORT, m_lab.Address(0), 1, 0, abyBlock));
        MakeWriteBlock(4041, 4, reinterpret_cast<const BYTE*>(achName), abyBlock);
        ASSERT_TRUE(WriteRegistersOverTcp(connection, PORT, m_lab.Address(0), 2, 0, abyBlock));
        connection.Close();
    }

    LabControl m_lab;
    std::atomic<int> m_nMode{COMM_MODE_MODBUS_TCP};
    PromptRecorder m_prompts{[this](AfxUserPrompt& prompt) {
        if (prompt.kind == AfxPromptKind::Dialog)
            return AfxLetDialogRun;
        return (prompt.nType & MB_OKCANCEL) ? m_nOkCancelAnswer.load() : IDOK;
    }};
    std::atomic<int> m_nOkCancelAnswer{IDOK};
    CWnd m_parent;
    CConfigure_IP m_page;
};

TEST_F(IpPage, TcpRoundTripWritesBackWhatItReadAndStoresAfterTwoSeconds)
{
    const BYTE abyDhcpOnRate100[4] = {0, 1, 0, 2};
    const char achName[8] = {'A', 'B', ' ', 'C', 'D'};
    PrepareDevice(abyDhcpOnRate100, achName);
    const std::vector<std::string> before = DeviceWords();
    const size_t nEarlierWrites = DeviceWrites().size();
    UseTcp();

    LoadByRequest();
    EXPECT_STREQ("Ethernet - IP Address of selected device - 198.19.0.10", g_pTitleGrid->GetItemText(0, 0));
    EXPECT_STREQ("On", Value(IP_ROW_DHCP));
    EXPECT_STREQ("100Mbit/s", Value(IP_ROW_TRANSMISSION_RATE));
    EXPECT_STREQ("ABCD", Value(IP_ROW_NAME));
    EXPECT_STREQ("198.19.0.10", Value(IP_ROW_IP_ADDRESS));
    EXPECT_TRUE(Locked(IP_ROW_IP_ADDRESS) && Locked(IP_ROW_SUBNET_MASK) && Locked(IP_ROW_GATEWAY));

    Click(IDC_IP_SAVE, BUTTON_SAVE);
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(std::vector<UINT>{IDS_SAVED_RESTART_TO_APPLY}, Messages());

    // Every register as it was, but the name, whose blank the form leaves out.
    std::vector<std::string> expected = before;
    expected[4041 - 4016] = std::to_string('A' * 256 + 'B');
    expected[4042 - 4016] = std::to_string('C' * 256 + 'D');
    expected[4043 - 4016] = "0";
    EXPECT_EQ(expected, DeviceWords());
    std::vector<RegisterWrite> writes = DeviceWrites();
    writes.erase(writes.begin(), writes.begin() + nEarlierWrites);
    std::vector<int> registers;
    for (const RegisterWrite& write : writes)
        registers.push_back(write.nRegister);
    EXPECT_EQ((std::vector<int>{4016, 4029, 4031, 4041, 4070, 4070}), registers);
    ASSERT_EQ(6u, writes.size());
    EXPECT_EQ("0001", writes[4].strData);
    EXPECT_EQ("0002", writes[5].strData);
    EXPECT_GE(writes[5].dSeconds - writes[4].dSeconds, 2.0);
    EXPECT_EQ("1", m_lab.Send("stored 0"));
}

TEST_F(IpPage, AFailedCheckWritesNothing)
{
    UseTcp();
    LoadByRequest();
    const size_t nWrites = DeviceWrites().size();
    struct Case
    {
        int nRow;
        const char* pszText;
        UINT nMessage;
    };
    const Case cases[] = {
        {IP_ROW_NAME, "TOO-LONG9", IDS_NAME_TOO_LONG},
        {IP_ROW_GATEWAY, "198.18.0.1x", IDS_ILLEGAL_DATA_VALUE},
        {IP_ROW_WEB_PORT, "8O", IDS_NUMBER_TOO_LARGE},
    };
    for (const Case& c : cases) {
        const CString strGood = Value(c.nRow);
        SetValue(c.nRow, c.pszText);
        const size_t nShown = Messages().size();
        Click(IDC_IP_SAVE, BUTTON_SAVE);
        ASSERT_TRUE(WaitForMessages(nShown + 2)) << c.pszText;
        const std::vector<UINT> shown = Messages();
        EXPECT_EQ((std::vector<UINT>{c.nMessage, IDS_SAVE_FAILED}), std::vector<UINT>(shown.begin() + nShown, shown.end()));
        SetValue(c.nRow, strGood);
    }
    EXPECT_EQ(nWrites, DeviceWrites().size());
}

TEST_F(IpPage, AnExceptionToTheStoreFailsTheSave)
{
    UseTcp();
    LoadByRequest();
    m_lab.Send("fault 0 exception 4 4070");
    Click(IDC_IP_SAVE, BUTTON_SAVE);
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_EQ((std::vector<UINT>{IDS_SLAVE_DEVICE_FAILURE, IDS_SAVE_FAILED}), Messages());
    EXPECT_EQ("0", m_lab.Send("stored 0"));
}

TEST_F(IpPage, AnExceptionToABlockStopsTheSaveBeforeTheStore)
{
    UseTcp();
    LoadByRequest();
    m_lab.Send("fault 0 exception 4 4029");
    const size_t nWrites = DeviceWrites().size();
    Click(IDC_IP_SAVE, BUTTON_SAVE);
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_EQ((std::vector<UINT>{IDS_SLAVE_DEVICE_FAILURE, IDS_SAVE_FAILED}), Messages());
    const std::vector<RegisterWrite> writes = DeviceWrites();
    ASSERT_EQ(nWrites + 1, writes.size());
    EXPECT_EQ(4016, writes.back().nRegister);
    EXPECT_EQ("0", m_lab.Send("stored 0"));
}

TEST_F(IpPage, AnExceptionToTheLoadLeavesTheFormEmptySoNothingIsSavedBack)
{
    UseTcp();
    m_lab.Send("fault 0 exception 4 4016");
    m_page.SetTcpLoadRequest(1);
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(std::vector<UINT>{IDS_SLAVE_DEVICE_FAILURE}, Messages());
    for (int nRow : {IP_ROW_NAME, IP_ROW_DHCP, IP_ROW_IP_ADDRESS, IP_ROW_MAC_ADDRESS, IP_ROW_WEB_PORT})
        EXPECT_STREQ("", Value(nRow)) << nRow;
    Click(IDC_IP_SAVE, BUTTON_SAVE);
    ASSERT_TRUE(WaitForMessages(4));
    EXPECT_EQ((std::vector<UINT>{IDS_SLAVE_DEVICE_FAILURE, IDS_ONLY_LIST_VALUES, IDS_ONLY_LIST_VALUES, IDS_SAVE_FAILED}),
              Messages());
    EXPECT_EQ("", m_lab.Send("writes 0"));
}

TEST_F(IpPage, AnUnreachableDeviceFailsToConnect)
{
    UseTcp();
    LoadByRequest();
    // Refused at once: the save says so.
    m_page.SetDevice(inet_addr(REFUSING_ADDRESS), 0, PORT);
    Click(IDC_IP_SAVE, BUTTON_SAVE);
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(std::vector<UINT>{IDS_FAILED_TO_CONNECT}, Messages());
    // Never answered: the load's wait gives up and empties the form.
    m_page.SetDevice(inet_addr(UNANSWERED_ADDRESS), 0, PORT);
    m_page.SetTcpLoadRequest(1);
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_EQ((std::vector<UINT>{IDS_FAILED_TO_CONNECT, IDS_FAILED_TO_CONNECT}), Messages());
    EXPECT_STREQ("", Value(IP_ROW_MAC_ADDRESS));
}

TEST_F(IpPage, SaveAndRestartActOnlyOnAPlainClick)
{
    UseTcp();
    LoadByRequest();
    // Held down, or without the focus: dropped without a word.
    Click(IDC_IP_SAVE, BUTTON_SAVE, BST_PUSHED);
    Click(IDC_IP_RESTART, BUTTON_RESTART, BST_PUSHED);
    g_arrButtons[BUTTON_LOAD].SetFocus();
    m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IP_SAVE, BN_CLICKED), 0);
    m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IP_RESTART, BN_CLICKED), 0);
    EXPECT_FALSE(PumpUntil([&] { return !Messages().empty() || ProgressUp(); }, 300));

    m_nOkCancelAnswer = IDCANCEL;
    Click(IDC_IP_RESTART, BUTTON_RESTART);
    EXPECT_EQ(std::vector<UINT>{IDS_DEVICE_WILL_REBOOT}, Messages());
    EXPECT_EQ("", m_lab.Send("commands 0"));
    EXPECT_EQ(m_lab.Address(0), CConfigure_IP::GetDeviceIp());

    m_nOkCancelAnswer = IDOK;
    Click(IDC_IP_RESTART, BUTTON_RESTART);
    EXPECT_EQ("1", m_lab.Send("commands 0"));
    EXPECT_EQ(0u, CConfigure_IP::GetDeviceIp());
}

TEST_F(IpPage, ChoosingInTheDhcpListLocksTheAddressesWithinATick)
{
    UseTcp();
    LoadByRequest();
    ASSERT_STREQ("Off", Value(IP_ROW_DHCP));
    ASSERT_FALSE(Locked(IP_ROW_IP_ADDRESS));
    const std::string strRequests = m_lab.Send("tcplog 0");
    for (const char* pszChoice : {"On", "Off"}) {
        ASSERT_TRUE(g_pGrid->EditCell(IP_ROW_DHCP, 1, CPoint(-1, -1), VK_LBUTTON));
        HWND hList = ::FindWindowExA(g_pGrid->m_hWnd, nullptr, "ComboBox", nullptr);
        ASSERT_NE(nullptr, hList);
        ::SendMessageA(hList, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszChoice));
        ::SendMessageA(g_pGrid->m_hWnd, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hList), CBN_SELENDOK),
                       reinterpret_cast<LPARAM>(hList));
        const bool bLock = std::strcmp(pszChoice, "On") == 0;
        const DWORD dwStart = ::GetTickCount();
        ASSERT_TRUE(PumpUntil([&] { return Locked(IP_ROW_GATEWAY) == bLock; }, 2000)) << pszChoice;
        // One tick of 300 ms, and what a loaded machine adds to it.
        EXPECT_LT(::GetTickCount() - dwStart, 1000u) << pszChoice;
        EXPECT_EQ(bLock, Locked(IP_ROW_IP_ADDRESS) && Locked(IP_ROW_SUBNET_MASK)) << pszChoice;
        EXPECT_STREQ(pszChoice, Value(IP_ROW_DHCP));
    }
    EXPECT_EQ(strRequests, m_lab.Send("tcplog 0")) << "nothing loaded again";
}

TEST_F(IpPage, UsbRoundTripWritesBackWhatItRead)
{
    UseUsb();
    LoadByRequest();
    EXPECT_STREQ("Ethernet - Selected serial port - " + CString(SerialLab::PortText(1).c_str()),
                 g_pTitleGrid->GetItemText(0, 0));
    const std::vector<std::string> replies = SerialLab::Logged(1, "tx");
    ASSERT_EQ(1u, replies.size());
    const std::string strData = replies[0].substr(6, 180);   // after slave, function and byte count
    SerialLab::Prepare(1);

    Click(IDC_IP_SAVE, BUTTON_SAVE);
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(std::vector<UINT>{IDS_SAVED_RESTART_TO_APPLY}, Messages());
    // Each write frame: slave, 16, address, count, byte count, the data, CRC.
    std::vector<std::string> blocks;
    for (const std::string& strFrame : SerialLab::Logged(1, "rx")) {
        if (strFrame.substr(2, 2) == "10")
            blocks.push_back(strFrame.substr(4, 4) + ":" + strFrame.substr(14, strFrame.size() - 18));
    }
    const std::vector<std::string> expected = {
        "0fb0:" + strData.substr(0, 44),     // 4016, 11 registers
        "0fbd:" + strData.substr(52, 4),     // 4029
        "0fbf:" + strData.substr(60, 8),     // 4031, 2 registers
        "0fc9:" + strData.substr(100, 56),   // 4041, 14 registers
        "0fe6:0001",
        "0fe6:0002",
    };
    EXPECT_EQ(expected, blocks);
}

TEST_F(IpPage, UsbStoreGivesUpAfterEightyReads)
{
    UseUsb();
    LoadByRequest();
    SerialLab::Prepare(1, "storedelay never");
    Click(IDC_IP_SAVE, BUTTON_SAVE);
    const std::string strPoll = "01030fe60001";
    auto polls = [&] {
        int n = 0;
        for (const std::string& strFrame : SerialLab::Logged(1, "rx"))
            n += strFrame.compare(0, strPoll.size(), strPoll) == 0;
        return n;
    };
    ASSERT_TRUE(PumpUntil([&] { return polls() >= 80 && !ProgressUp() && ControlsShown(); }, OPERATION_WAIT_MS));
    EXPECT_FALSE(PumpUntil([&] { return polls() > 80; }, 200));
    EXPECT_EQ(80, polls());
    EXPECT_TRUE(Messages().empty());
    for (const std::string& strFrame : SerialLab::Logged(1, "rx"))
        EXPECT_NE(0, strFrame.compare(0, 18, "01100fe60001020002")) << "no 2 after a store that never came";
}

TEST_F(IpPage, UsbDefaultMacIsTakenAndShown)
{
    UseUsb();
    LoadByRequest();
    SetValue(IP_ROW_MAC_ADDRESS, "");
    SerialLab::Prepare(1);
    m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IP_DEFAULT_MAC, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return !Value(IP_ROW_MAC_ADDRESS).IsEmpty() && !ProgressUp() && ControlsShown(); },
                          OPERATION_WAIT_MS));
    EXPECT_EQ(std::vector<std::string>{"7"}, SerialLab::Logged(1, "command"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(::IsWindowVisible(g_arrButtons[BUTTON_DEFAULT_MAC].m_hWnd));
}

TEST_F(IpPage, DefaultMacInModbusTcpModeHasNoDevice)
{
    UseTcp();
    m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IP_DEFAULT_MAC, BN_CLICKED), 0);
    EXPECT_EQ(std::vector<UINT>{IDS_NO_DEVICE_SELECTED}, Messages());
}

} // namespace
