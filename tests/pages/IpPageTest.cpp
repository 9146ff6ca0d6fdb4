// The IP page driven through its real window against simulated devices: over
// Modbus TCP in the lab and over USB on the serial lab's line.
#include "IpPageDriver.h"
#include "comm/ModbusTcpExchange.h"
#include "support/ComboCells.h"
#include <gtest/gtest.h>
#include <cstring>

using namespace ip_page;

namespace {

constexpr int PORT = IpPageDriver::PORT;

using RegisterWrite = LabControl::RegisterWrite;

class IpPage : public testing::Test
{
protected:
    void SetUp() override
    {
        m_lab.Reset(1);
        g_bUdpCommandSent = 0;
        ASSERT_TRUE(m_driver.Built());
    }

    void UseTcp() { m_driver.UseTcp(m_lab.Address(0)); }

    void UseUsb(const std::string& strFaults = std::string())
    {
        SerialLab::Prepare(1, strFaults);
        m_driver.UseUsb(1);
    }

    std::vector<UINT> Messages() const { return m_driver.Messages(); }
    bool WaitForMessages(size_t nCount) const { return m_driver.WaitForMessages(nCount); }
    void LoadByRequest() { ASSERT_TRUE(m_driver.LoadByRequest()); }
    void Click(int nSlot, BOOL bHeldDown = FALSE) { m_driver.Click(nSlot, bHeldDown); }
    void Command(UINT nId) { m_driver.m_page.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0); }
    static bool ProgressUp() { return IpPageDriver::ProgressUp(); }
    static bool Idle() { return IpPageDriver::Idle(); }
    static CString Value(int nRow) { return IpPageDriver::Value(nRow); }
    static void SetValue(int nRow, LPCSTR pszText) { IpPageDriver::SetValue(nRow, pszText); }
    static bool Locked(int nRow) { return (g_pGrid->GetItemState(nRow, 1) & GVIS_READONLY) != 0; }

    // The device's registers of the page's blocks, one word each.
    std::vector<std::string> DeviceWords()
    {
        std::vector<std::string> words;
        for (int nRegister = 4016; nRegister <= 4054; ++nRegister)
            words.push_back(m_lab.Send("word 0 " + std::to_string(nRegister)));
        return words;
    }

    std::vector<RegisterWrite> DeviceWrites() { return m_lab.Writes(0); }

    // The registers of the device's writes, in order.
    std::vector<int> WrittenRegisters()
    {
        std::vector<int> registers;
        for (const RegisterWrite& write : DeviceWrites())
            registers.push_back(write.nRegister);
        return registers;
    }

    static bool FormEmpty()
    {
        for (int nRow : {IP_ROW_NAME, IP_ROW_DESCRIPTION, IP_ROW_DHCP, IP_ROW_IP_ADDRESS, IP_ROW_MAC_ADDRESS,
                         IP_ROW_WEB_PORT})
            if (!Value(nRow).IsEmpty())
                return false;
        return true;
    }

    // The write frames the device got over the line.
    static std::vector<std::string> WriteFrames()
    {
        std::vector<std::string> frames;
        for (const std::string& strFrame : SerialLab::Logged(1, "rx"))
            if (strFrame.compare(2, 2, "10") == 0)
                frames.push_back(strFrame);
        return frames;
    }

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
    IpPageDriver m_driver;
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

    Click(BUTTON_SAVE);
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
        Click(BUTTON_SAVE);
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
    Click(BUTTON_SAVE);
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_EQ((std::vector<UINT>{IDS_SLAVE_DEVICE_FAILURE, IDS_SAVE_FAILED}), Messages());
    EXPECT_EQ("0", m_lab.Send("stored 0"));
}

// A device busy at the start of the store has stored nothing: the write of 2
// that it would take is not sent.
TEST_F(IpPage, AStoreWhoseStartTheDeviceRefusesOnceIsNoSave)
{
    UseTcp();
    LoadByRequest();
    m_lab.Fault(0, "refusewrite 6 4070");
    Click(BUTTON_SAVE);
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_EQ((std::vector<UINT>{IDS_SLAVE_DEVICE_BUSY, IDS_SAVE_FAILED}), Messages());
    EXPECT_EQ((std::vector<int>{4016, 4029, 4031, 4041}), WrittenRegisters());
    EXPECT_EQ("0", m_lab.Send("stored 0"));
}

TEST_F(IpPage, AConnectionLostDuringASaveFailsToConnect)
{
    const struct {
        const char* pszWhere;
        int nAnswered;
        std::vector<int> written;
    } cases[] = {
        {"third block", 2, {4016, 4029}},
        {"write of 1", 4, {4016, 4029, 4031, 4041}},
        {"write of 2", 5, {4016, 4029, 4031, 4041, 4070}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhere);
        m_lab.Reset(1);
        m_driver.m_host.ForgetMessages();
        // From an empty form, so that the load is seen to end.
        m_driver.m_page.Reset();
        UseTcp();
        LoadByRequest();
        m_lab.Fault(0, "resetafter " + std::to_string(c.nAnswered));
        Click(BUTTON_SAVE);
        ASSERT_TRUE(WaitForMessages(1));
        EXPECT_EQ(std::vector<UINT>{IDS_FAILED_TO_CONNECT}, Messages());
        EXPECT_EQ(c.written, WrittenRegisters());
    }
}

// A response whose length field and bytes end within the registers carries
// no settings, whatever its byte count claims.
TEST_F(IpPage, AResponseShortOfTheSettingsIsNoLoad)
{
    UseTcp();
    m_lab.Fault(0, "oversize 60");
    m_driver.m_page.SetTcpLoadRequest(1);
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(std::vector<UINT>{IDS_FAILED_TO_CONNECT}, Messages());
    EXPECT_TRUE(FormEmpty());
    EXPECT_EQ(m_lab.Address(0), CConfigure_IP::GetDeviceIp()) << "the device stays chosen";
}

TEST_F(IpPage, ARestartThatCannotConnectFailsToConnectAndForgetsTheDevice)
{
    UseTcp();
    m_driver.m_page.SetDevice(inet_addr(LabControl::RefusingAddress()), 0, PORT);
    Click(BUTTON_RESTART);
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_EQ((std::vector<UINT>{IDS_DEVICE_WILL_REBOOT, IDS_FAILED_TO_CONNECT}), Messages());
    EXPECT_EQ(0u, CConfigure_IP::GetDeviceIp());
}

TEST_F(IpPage, AnExceptionToABlockStopsTheSaveBeforeTheStore)
{
    UseTcp();
    LoadByRequest();
    m_lab.Send("fault 0 exception 4 4029");
    const size_t nWrites = DeviceWrites().size();
    Click(BUTTON_SAVE);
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
    m_driver.m_page.SetTcpLoadRequest(1);
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(std::vector<UINT>{IDS_SLAVE_DEVICE_FAILURE}, Messages());
    for (int nRow : {IP_ROW_NAME, IP_ROW_DHCP, IP_ROW_IP_ADDRESS, IP_ROW_MAC_ADDRESS, IP_ROW_WEB_PORT})
        EXPECT_STREQ("", Value(nRow)) << nRow;
    Click(BUTTON_SAVE);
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
    m_driver.m_page.SetDevice(inet_addr(LabControl::RefusingAddress()), 0, PORT);
    Click(BUTTON_SAVE);
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(std::vector<UINT>{IDS_FAILED_TO_CONNECT}, Messages());
    // Never answered: the load's wait gives up and empties the form.
    m_driver.m_page.SetDevice(inet_addr(LabControl::UnansweredAddress()), 0, PORT);
    m_driver.m_page.SetTcpLoadRequest(1);
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_EQ((std::vector<UINT>{IDS_FAILED_TO_CONNECT, IDS_FAILED_TO_CONNECT}), Messages());
    EXPECT_STREQ("", Value(IP_ROW_MAC_ADDRESS));
}

TEST_F(IpPage, SaveAndRestartActOnlyOnAPlainClick)
{
    UseTcp();
    LoadByRequest();
    // Held down, or without the focus: dropped without a word.
    Click(BUTTON_SAVE, TRUE);
    Click(BUTTON_RESTART, TRUE);
    g_arrButtons[BUTTON_LOAD].SetFocus();
    Command(IDC_IP_SAVE);
    Command(IDC_IP_RESTART);
    EXPECT_FALSE(PumpUntil([&] { return !Messages().empty() || ProgressUp(); }, 300));

    m_driver.m_host.Answer(IDS_DEVICE_WILL_REBOOT, IDCANCEL);
    Click(BUTTON_RESTART);
    EXPECT_EQ(std::vector<UINT>{IDS_DEVICE_WILL_REBOOT}, Messages());
    EXPECT_EQ("", m_lab.Send("commands 0"));
    EXPECT_EQ(m_lab.Address(0), CConfigure_IP::GetDeviceIp());

    m_driver.m_host.Answer(IDS_DEVICE_WILL_REBOOT, IDOK);
    Click(BUTTON_RESTART);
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

// The lists are chosen from with the mouse: the list takes the press and the
// release, and the cell must end with the entry clicked.
TEST_F(IpPage, AChoiceMadeWithTheMouseIsTaken)
{
    UseTcp();
    LoadByRequest();
    const struct { int nRow; int nEntry; const char* pszChosen; } cases[] = {
        {IP_ROW_DHCP, 0, "On"},
        {IP_ROW_DHCP, 1, "Off"},
        {IP_ROW_TRANSMISSION_RATE, 2, "100Mbit/s"},
        {IP_ROW_TRANSMISSION_RATE, 1, "10Mbit/s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszChosen);
        ASSERT_TRUE(ChooseWithMouse(*g_pGrid, c.nRow, c.nEntry));
        EXPECT_STREQ(c.pszChosen, Value(c.nRow));
        // The DHCP choice is taken over as the keyboard's is.
        if (c.nRow == IP_ROW_DHCP) {
            EXPECT_TRUE(PumpUntil([&] { return Locked(IP_ROW_GATEWAY) == (c.nEntry == 0); }, 2000));
        }
    }
}

TEST_F(IpPage, UsbRoundTripWritesBackWhatItRead)
{
    const struct {
        const char* pszLoadFaults;
        const char* pszSaveFaults;
    } cases[] = {
        // The web port block's reply comes late: the transport sends the
        // block again, and the save goes on.
        {"", "1 late 0.2 @4031"},
        // A device that answers late in the transport's read: the rest of
        // each reply comes in the next read, the write replies' and the save
        // register polls' as well.
        {"1 split 40 75 @4016", "100 split 4 75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszLoadFaults) + " / " + c.pszSaveFaults);
        m_driver.m_page.Reset();
        m_driver.m_host.ForgetMessages();
        UseUsb(c.pszLoadFaults);
        LoadByRequest();
        EXPECT_TRUE(Messages().empty());
        EXPECT_STREQ("Ethernet - Selected serial port - " + CString(SerialLab::PortText(1).c_str()),
                     g_pTitleGrid->GetItemText(0, 0));
        // One read; a busy machine may have had it sent again, answered
        // alike. A reply sent in parts is joined.
        std::string strReplies;
        for (const std::string& strPart : SerialLab::Logged(1, "tx"))
            strReplies += strPart;
        ASSERT_GE(strReplies.size(), 186u);
        const std::string strData = strReplies.substr(6, 180);   // after slave, function and byte count
        SerialLab::Prepare(1, c.pszSaveFaults);

        Click(BUTTON_SAVE);
        ASSERT_TRUE(WaitForMessages(1));
        EXPECT_EQ(std::vector<UINT>{IDS_SAVED_RESTART_TO_APPLY}, Messages());
        // Each write frame: slave, 16, address, count, byte count, the data, CRC.
        std::vector<std::string> blocks;
        for (const std::string& strFrame : SerialLab::Requests(1)) {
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
}

TEST_F(IpPage, UsbStoreGivesUpAfterEightyReads)
{
    UseUsb();
    LoadByRequest();
    SerialLab::Prepare(1, "storedelay never");
    Click(BUTTON_SAVE);
    const std::string strPoll = "01030fe60001";
    auto polls = [&] {
        int n = 0;
        for (const std::string& strFrame : SerialLab::Logged(1, "rx"))
            n += strFrame.compare(0, strPoll.size(), strPoll) == 0;
        return n;
    };
    ASSERT_TRUE(PumpUntil([&] { return polls() >= 80 && Idle(); }, IpPageDriver::OPERATION_WAIT_MS));
    // Eighty reads; a read the busy machine took too long for is sent again
    // within its own attempts, so the line may carry a few more frames.
    const int nPolls = polls();
    EXPECT_GE(nPolls, 80);
    EXPECT_LT(nPolls, 95);
    EXPECT_FALSE(PumpUntil([&] { return polls() > nPolls; }, 200)) << "the polling has stopped";
    EXPECT_TRUE(Messages().empty());
    for (const std::string& strFrame : SerialLab::Logged(1, "rx"))
        EXPECT_NE(0, strFrame.compare(0, 18, "01100fe60001020002")) << "no 2 after a store that never came";
}

// The acceptance rule takes any reply from the slave; a load takes only one
// that carries every register of the block with its check bytes.
TEST_F(IpPage, AUsbReplyCutShortOrDamagedIsNoLoadAndNothingIsSavedBack)
{
    for (const char* pszFault : {"1 short 10 @4016", "1 short 93 @4016", "1 bad-crc @4016"}) {
        SCOPED_TRACE(pszFault);
        m_driver.m_page.Reset();
        m_driver.m_host.ForgetMessages();
        UseUsb(pszFault);
        m_driver.m_page.SetUsbLoadRequest(1);
        ASSERT_TRUE(WaitForMessages(1));
        EXPECT_EQ(std::vector<UINT>{IDS_FAILED_TO_CONNECT}, Messages());
        EXPECT_TRUE(FormEmpty());

        SerialLab::Prepare(1);
        Click(BUTTON_SAVE);
        ASSERT_TRUE(PumpUntil([&] { return Messages().size() >= 3 && Idle(); }, IpPageDriver::OPERATION_WAIT_MS));
        EXPECT_TRUE(WriteFrames().empty());
    }
}

// The device reported the configuration stored: the save is done, whatever
// became of the closing write.
TEST_F(IpPage, UsbSaveIsReportedOnceStoredThoughTheClosingWriteGoesUnanswered)
{
    UseUsb();
    LoadByRequest();
    SerialLab::Prepare(1, "10 silence @4070=2");
    Click(BUTTON_SAVE);
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(std::vector<UINT>{IDS_SAVED_RESTART_TO_APPLY}, Messages());
}

// A failed write says nothing; a failed open says "Failed to connect". Either
// way the page forgets the device and nothing is stored.
TEST_F(IpPage, UsbSaveWhoseBlockWriteOrOpenFailsStoresNothing)
{
    const struct {
        const char* pszCase;
        const char* pszFaults;
        bool bOpenFails;
        std::vector<UINT> messages;
    } cases[] = {
        {"a block unanswered", "10 silence @4029", false, {}},
        {"a later block unanswered", "10 silence @4041", false, {}},
        {"the device gone", "", true, {IDS_FAILED_TO_CONNECT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        m_driver.m_host.ForgetMessages();
        UseUsb();
        LoadByRequest();
        SerialLab::Prepare(1, c.pszFaults);
        if (c.bOpenFails)
            SerialLab::SetConverters({{KT47_DESCRIPTION, KT47_USB_ID, MISSING_COM_PORT}});
        Click(BUTTON_SAVE);
        ASSERT_TRUE(PumpUntil([&] { return CConfigure_IP::GetSerialPort().IsEmpty() && Idle(); },
                              IpPageDriver::OPERATION_WAIT_MS));
        EXPECT_EQ(c.messages, Messages());
        EXPECT_TRUE(FormEmpty());
        for (const std::string& strFrame : WriteFrames())
            EXPECT_NE(0, strFrame.compare(0, 8, "01100fe6")) << "no store";
    }
}

TEST_F(IpPage, UsbDefaultMacIsTakenAndShown)
{
    UseUsb();
    LoadByRequest();
    SetValue(IP_ROW_MAC_ADDRESS, "");
    SerialLab::Prepare(1);
    Command(IDC_IP_DEFAULT_MAC);
    ASSERT_TRUE(PumpUntil([&] { return !Value(IP_ROW_MAC_ADDRESS).IsEmpty() && Idle(); },
                          IpPageDriver::OPERATION_WAIT_MS));
    EXPECT_EQ(std::vector<std::string>{"7"}, SerialLab::Logged(1, "command"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(::IsWindowVisible(g_arrButtons[BUTTON_DEFAULT_MAC].m_hWnd));
}

TEST_F(IpPage, DefaultMacInModbusTcpModeHasNoDevice)
{
    UseTcp();
    Command(IDC_IP_DEFAULT_MAC);
    EXPECT_EQ(std::vector<UINT>{IDS_NO_DEVICE_SELECTED}, Messages());
}

} // namespace
