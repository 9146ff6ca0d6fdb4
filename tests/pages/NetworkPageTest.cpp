// The serial page driven through its real window against simulated devices:
// over Modbus TCP in the lab and over USB on the serial line.
#include "support/LabControl.h"
#include "support/MessagePump.h"
#include "support/PageHost.h"
#include "support/SerialLab.h"
#include "support/ComboCells.h"
#include "support/WindowFont.h"
#include "pages/serial/CConfigure_Network.h"
#include "platform/grid/CGridCtrl.h"
#include "res/resource.h"
#include "widgets/CommMode.h"
#include "comm/CUsbConnection.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <map>

namespace {

class NetworkPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Open(m_page, IDC_NAV_SERIAL_PORT));
        PumpPending();
    }

    // Runs the page's timers and workers' requests until the condition holds.
    static bool WaitFor(const std::function<bool()>& done) { return PumpUntil(done, 15000); }

    // Message boxes up to the one with nLastId.
    std::vector<UINT> PromptsUntil(UINT nLastId)
    {
        EXPECT_TRUE(PumpUntil([&] {
            const std::vector<UINT> shown = m_host.Messages();
            return std::find(shown.begin(), shown.end(), nLastId) != shown.end();
        }, 15000)) << "no message " << nLastId;
        // The operation's last steps after its message.
        PumpPending();
        return m_host.Messages();
    }

    CGridCtrl& Grid() { return *dynamic_cast<CGridCtrl*>(m_page.GetDlgItem(IDC_PAGE_GRID)); }
    CString Value(int nRow) { return Grid().GetItemText(nRow, 1); }
    CGridCtrl& TitleGrid() { return *dynamic_cast<CGridCtrl*>(m_page.GetDlgItem(IDC_TITLE_GRID)); }
    CString Title() { return TitleGrid().GetItemText(0, 0); }

    // The values of the nine value rows, in form order.
    std::vector<std::string> Form()
    {
        std::vector<std::string> values;
        for (int nRow : {ROW_MASTER_SPEED, ROW_MASTER_MODE, ROW_SLAVE_ADDRESS, ROW_SLAVE_SPEED, ROW_SLAVE_MODE,
                         ROW_TCP_SLAVE_ADDRESS, ROW_TCP_PORT, ROW_CONNECTIONS, ROW_TIMEOUT})
            values.push_back(Value(nRow).GetString());
        return values;
    }

    void Fill(const std::map<int, const char*>& cells)
    {
        for (const auto& cell : cells)
            Grid().SetItemText(cell.first, 1, cell.second);
    }

    void Click(UINT nId) { PageHost::Click(m_page.GetDlgItem(nId)->GetSafeHwnd()); }

    bool FormShown() { return !Value(ROW_TCP_PORT).IsEmpty() && Grid().IsWindowVisible(); }

    PageHost m_host;
    CConfigure_Network m_page;
};

// -- Modbus TCP -----------------------------------------------------------------

class NetworkPageOverTcp : public NetworkPage
{
protected:
    void SetUp() override
    {
        NetworkPage::SetUp();
        m_lab.Reset(1);
    }

    void SelectDevice(DWORD dwAddress)
    {
        m_page.SetDevice(dwAddress, 0, 502);
        m_page.SetTcpLoadRequest(1);
    }

    // From an empty form, so that the values seen are the new ones.
    void LoadDevice()
    {
        m_page.Reset();
        SelectDevice(m_lab.Address(0));
        ASSERT_TRUE(WaitFor([&] { return FormShown(); })) << "no values";
        ASSERT_TRUE(m_host.Messages().empty());
    }

    void SetWords(int nRegister, const std::string& strHex)
    {
        m_lab.Send("setwords 0 " + std::to_string(nRegister) + " " + strHex);
    }

    std::vector<LabControl::RegisterWrite> Writes() { return m_lab.Writes(0); }

    std::vector<int> WrittenRegisters()
    {
        std::vector<int> registers;
        for (const LabControl::RegisterWrite& write : Writes())
            registers.push_back(write.nRegister);
        return registers;
    }

    LabControl m_lab;
};

TEST_F(NetworkPageOverTcp, RoundTripWritesBackWhatWasReadAndStoresAfterASecond)
{
    // Other rates beside ordinary codes: the save must carry them back.
    SetWords(4006, "00f70003258000010005" "4b000002");
    SetWords(4061, "0007" "05f6" "0002" "0078");
    LoadDevice();
    EXPECT_EQ((std::vector<std::string>{"38400 bit/s", "RTU 8O1", "247", "9600 bit/s", "RTU 8E1", "7", "1526", "2",
                                        "120"}),
              Form());
    const size_t nAddressAt = Title().str().find("198.19.0.10");
    EXPECT_TRUE(nAddressAt != std::string::npos && nAddressAt > 0) << Title().GetString();

    Click(IDC_SERIAL_SAVE);
    EXPECT_EQ(std::vector<UINT>{IDS_SAVED_RESTART_TO_APPLY}, PromptsUntil(IDS_SAVED_RESTART_TO_APPLY));
    const std::vector<LabControl::RegisterWrite> writes = Writes();
    ASSERT_EQ(4u, writes.size());
    EXPECT_EQ(4006, writes[0].nRegister);
    EXPECT_EQ("00f70003258000010005" "4b000002", writes[0].strData);
    EXPECT_EQ(4061, writes[1].nRegister);
    EXPECT_EQ("000705f600020078", writes[1].strData);
    EXPECT_EQ(4070, writes[2].nRegister);
    EXPECT_EQ("0001", writes[2].strData);
    EXPECT_EQ(4070, writes[3].nRegister);
    EXPECT_EQ("0002", writes[3].strData);
    EXPECT_GE(writes[3].dSeconds - writes[2].dSeconds, 1.0);
    EXPECT_EQ("1", m_lab.Send("stored 0"));
}

TEST_F(NetworkPageOverTcp, FailedChecksShowTheirMessagesAndWriteNothing)
{
    LoadDevice();
    const struct { std::map<int, const char*> cells; std::vector<UINT> messages; } cases[] = {
        {{{ROW_SLAVE_ADDRESS, "256"}}, {IDS_ADDRESS_OUT_OF_RANGE, IDS_SAVE_FAILED}},
        {{{ROW_SLAVE_ADDRESS, "1"}, {ROW_TCP_PORT, "0"}}, {IDS_NUMBER_TOO_LARGE, IDS_SAVE_FAILED}},
        {{{ROW_TCP_PORT, "502"}, {ROW_MASTER_SPEED, "9600"}, {ROW_SLAVE_MODE, "RTU"}, {ROW_TIMEOUT, "9"}},
         {IDS_ONLY_LIST_VALUES, IDS_ONLY_LIST_VALUES, IDS_SAVE_FAILED}},
        {{{ROW_MASTER_SPEED, "9600 bit/s"}, {ROW_SLAVE_MODE, "RTU 8N1"}}, {IDS_TIMEOUT_OUT_OF_RANGE, IDS_SAVE_FAILED}},
        {{{ROW_TIMEOUT, "600"}, {ROW_CONNECTIONS, "5"}}, {IDS_CONNECTIONS_OUT_OF_RANGE, IDS_SAVE_FAILED}},
    };
    for (const auto& c : cases) {
        m_host.ForgetMessages();
        Fill(c.cells);
        Click(IDC_SERIAL_SAVE);
        EXPECT_EQ(c.messages, PromptsUntil(IDS_SAVE_FAILED));
    }
    EXPECT_TRUE(Writes().empty());
    // The form keeps the user's texts.
    EXPECT_STREQ("5", Value(ROW_CONNECTIONS));
}

TEST_F(NetworkPageOverTcp, ExceptionRepliesStopTheSaveWithSaveFailed)
{
    const struct { int nRegister; int nWritesBefore; } cases[] = {
        {4006, 0},   // the first block: nothing else is written
        {4061, 1},   // the second block: the store is not run
        {4070, 2},   // the store: its write of 1 refused, no write of 2 sent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nRegister);
        m_lab.Reset(1);
        m_host.ForgetMessages();
        LoadDevice();
        m_lab.Send("fault 0 exception 4 " + std::to_string(c.nRegister));
        Click(IDC_SERIAL_SAVE);
        const std::vector<UINT> shown = PromptsUntil(IDS_SAVE_FAILED);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(IDS_SAVE_FAILED, shown.back());
        EXPECT_EQ("Slave device failure", m_host.MessageTexts().front());
        const std::vector<LabControl::RegisterWrite> writes = Writes();
        EXPECT_EQ(static_cast<size_t>(c.nWritesBefore), writes.size());
        EXPECT_EQ("0", m_lab.Send("stored 0"));
    }
}

// A device busy at the start of the store has stored nothing: the write of 2
// that it would take is not sent.
TEST_F(NetworkPageOverTcp, AStoreWhoseStartTheDeviceRefusesOnceIsNoSave)
{
    LoadDevice();
    m_lab.Fault(0, "refusewrite 6 4070");
    Click(IDC_SERIAL_SAVE);
    EXPECT_EQ((std::vector<UINT>{IDS_SLAVE_DEVICE_BUSY, IDS_SAVE_FAILED}), PromptsUntil(IDS_SAVE_FAILED));
    EXPECT_EQ((std::vector<int>{4006, 4061}), WrittenRegisters());
    EXPECT_EQ("0", m_lab.Send("stored 0"));
}

TEST_F(NetworkPageOverTcp, AConnectionLostDuringASaveFailsToConnect)
{
    const struct {
        const char* pszWhere;
        int nAnswered;
        std::vector<int> written;
    } cases[] = {
        {"second block", 1, {4006}},
        {"write of 1", 2, {4006, 4061}},
        {"write of 2", 3, {4006, 4061, 4070}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhere);
        m_lab.Reset(1);
        m_host.ForgetMessages();
        LoadDevice();
        m_lab.Fault(0, "resetafter " + std::to_string(c.nAnswered));
        Click(IDC_SERIAL_SAVE);
        EXPECT_EQ(std::vector<UINT>{IDS_FAILED_TO_CONNECT}, PromptsUntil(IDS_FAILED_TO_CONNECT));
        EXPECT_EQ(c.written, WrittenRegisters());
    }
}

// Code 8 with an other rate of 9600 shows on the master port as "9600 bit/s",
// the text of code 3; saved without an edit it goes back as it was read.
TEST_F(NetworkPageOverTcp, AnOtherRateShownAsAListedRateIsSavedBackAsRead)
{
    SetWords(4010, "0008" "2580" "0003");
    LoadDevice();
    ASSERT_EQ("9600 bit/s", Form()[0]);
    Click(IDC_SERIAL_SAVE);
    EXPECT_EQ(std::vector<UINT>{IDS_SAVED_RESTART_TO_APPLY}, PromptsUntil(IDS_SAVED_RESTART_TO_APPLY));
    const std::vector<LabControl::RegisterWrite> writes = Writes();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(4006, writes[0].nRegister);
    EXPECT_EQ("000825800003", writes[0].strData.substr(16)) << "registers 4010 to 4012";
}

// A response whose length field and bytes end within the registers carries
// no settings, whatever its byte count claims.
TEST_F(NetworkPageOverTcp, AResponseShortOfTheSettingsIsNoLoad)
{
    m_lab.Fault(0, "oversize 16");
    SelectDevice(m_lab.Address(0));
    EXPECT_EQ(std::vector<UINT>{IDS_FAILED_TO_CONNECT}, PromptsUntil(IDS_FAILED_TO_CONNECT));
    ASSERT_TRUE(WaitFor([&] { return Grid().IsWindowVisible(); }));
    EXPECT_EQ(std::vector<std::string>(9, ""), Form());
    EXPECT_EQ(0u, CConfigure_Network::GetDeviceIp()) << "a failed load forgets the device";
}

TEST_F(NetworkPageOverTcp, ARestartThatCannotConnectFailsToConnectAndForgetsTheDevice)
{
    m_page.SetDevice(inet_addr(LabControl::RefusingAddress()), 0, 502);
    Click(IDC_SERIAL_RESTART);
    EXPECT_EQ((std::vector<UINT>{IDS_DEVICE_WILL_REBOOT, IDS_FAILED_TO_CONNECT}), m_host.Messages());
    EXPECT_EQ(0u, CConfigure_Network::GetDeviceIp());
}

// The lists are chosen from with the mouse: the list takes the press and the
// release, and the cell must end with the entry clicked.
TEST_F(NetworkPageOverTcp, AChoiceMadeWithTheMouseIsTaken)
{
    LoadDevice();
    const struct { int nRow; int nEntry; const char* pszChosen; } cases[] = {
        {ROW_MASTER_SPEED, 7, "115200 bit/s"},
        {ROW_MASTER_MODE, 1, "RTU 8E1"},
        {ROW_SLAVE_SPEED, 0, "1200 bit/s"},
        {ROW_SLAVE_MODE, 2, "RTU 8O1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszChosen);
        ASSERT_TRUE(ChooseWithMouse(Grid(), c.nRow, c.nEntry));
        EXPECT_STREQ(c.pszChosen, Value(c.nRow));
    }
}

TEST_F(NetworkPageOverTcp, TheTitleIsInTheTitleFont)
{
    const LOGFONTA font = WindowFont(TitleGrid().GetSafeHwnd());
    EXPECT_TRUE(IsTitleFont(font)) << font.lfFaceName << " " << font.lfHeight << " " << font.lfWeight << " "
                                   << int(font.lfCharSet) << " " << int(font.lfPitchAndFamily);
}

TEST_F(NetworkPageOverTcp, AfterAnExceptionLoadTheFormStaysEmptyAndCannotBeSaved)
{
    m_lab.Send("fault 0 exception 2 4061");
    SelectDevice(m_lab.Address(0));
    ASSERT_TRUE(WaitFor([&] { return m_host.Messages().size() == 1 && Grid().IsWindowVisible(); }));
    EXPECT_EQ("Illegal address", m_host.MessageTexts().front());
    EXPECT_EQ(std::vector<std::string>(9, ""), Form());

    // Typed in by hand, the form would pass every check; the other rates were never read.
    m_lab.Reset(1);
    m_host.ForgetMessages();
    Fill({{ROW_MASTER_SPEED, "9600 bit/s"}, {ROW_MASTER_MODE, "RTU 8N1"}, {ROW_SLAVE_ADDRESS, "1"},
          {ROW_SLAVE_SPEED, "9600 bit/s"}, {ROW_SLAVE_MODE, "RTU 8N1"}, {ROW_TCP_SLAVE_ADDRESS, "1"},
          {ROW_TCP_PORT, "502"}, {ROW_CONNECTIONS, "4"}, {ROW_TIMEOUT, "60"}});
    Click(IDC_SERIAL_SAVE);
    EXPECT_EQ(std::vector<UINT>{IDS_SAVE_FAILED}, PromptsUntil(IDS_SAVE_FAILED));
    EXPECT_TRUE(Writes().empty());
}

TEST_F(NetworkPageOverTcp, UnreachableDeviceFailsToConnect)
{
    // A refusal: the save reports it as soon as the connect returns.
    m_page.SetDevice(inet_addr(LabControl::RefusingAddress()), 0, 502);
    Click(IDC_SERIAL_SAVE);
    EXPECT_EQ(std::vector<UINT>{IDS_FAILED_TO_CONNECT}, PromptsUntil(IDS_FAILED_TO_CONNECT));

    // No answer at all: the wait gives up after its 30 ticks.
    m_host.ForgetMessages();
    SelectDevice(inet_addr(LabControl::UnansweredAddress()));
    EXPECT_EQ(std::vector<UINT>{IDS_FAILED_TO_CONNECT}, PromptsUntil(IDS_FAILED_TO_CONNECT));
    EXPECT_EQ(std::vector<std::string>(9, ""), Form());
    EXPECT_EQ(inet_addr(LabControl::UnansweredAddress()), CConfigure_Network::GetDeviceIp()) << "the device stays selected";
}

TEST_F(NetworkPageOverTcp, SaveAndRestartActOnlyRightAfterAClick)
{
    LoadDevice();
    CWnd* pSave = m_page.GetDlgItem(IDC_SERIAL_SAVE);
    CWnd* pRestart = m_page.GetDlgItem(IDC_SERIAL_RESTART);
    // Without the focus, and with the focus but held down.
    for (int nPressed : {0, 1}) {
        for (CWnd* pButton : {pSave, pRestart}) {
            if (nPressed) {
                pButton->SetFocus();
                pButton->SendMessage(BM_SETSTATE, TRUE);
            } else {
                m_page.SetFocus();
            }
            ASSERT_NE(static_cast<LRESULT>(BST_FOCUS), pButton->SendMessage(BM_GETSTATE));
            m_page.SendMessage(WM_COMMAND, MAKEWPARAM(pButton->GetDlgCtrlID(), BN_CLICKED),
                               reinterpret_cast<LPARAM>(pButton->GetSafeHwnd()));
            pButton->SendMessage(BM_SETSTATE, FALSE);
        }
    }
    // A load acts whatever its button's state, and runs to its end before anything else.
    m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SERIAL_LOAD, BN_CLICKED),
                       reinterpret_cast<LPARAM>(m_page.GetDlgItem(IDC_SERIAL_LOAD)->GetSafeHwnd()));
    ASSERT_TRUE(WaitFor([&] { return FormShown(); }));
    EXPECT_TRUE(m_host.Messages().empty()) << "no confirmation, no save message";
    EXPECT_TRUE(Writes().empty());
}

TEST_F(NetworkPageOverTcp, RestartAfterConfirmationForgetsTheDevice)
{
    LoadDevice();
    m_host.Answer(IDS_DEVICE_WILL_REBOOT, IDCANCEL);
    Click(IDC_SERIAL_RESTART);
    EXPECT_EQ(std::vector<UINT>{IDS_DEVICE_WILL_REBOOT}, m_host.Messages());
    EXPECT_EQ(m_lab.Address(0), CConfigure_Network::GetDeviceIp());

    m_host.ForgetMessages();
    m_host.Answer(IDS_DEVICE_WILL_REBOOT, IDOK);
    Click(IDC_SERIAL_RESTART);
    EXPECT_EQ(std::vector<UINT>{IDS_DEVICE_WILL_REBOOT}, m_host.Messages());
    EXPECT_EQ("1", m_lab.Send("commands 0"));
    EXPECT_EQ(0u, CConfigure_Network::GetDeviceIp());
    EXPECT_EQ(std::vector<std::string>(9, ""), Form());
}

// -- USB ----------------------------------------------------------------------

class NetworkPageOverUsb : public NetworkPage
{
protected:
    void SetUp() override
    {
        NetworkPage::SetUp();
        m_host.SetCommMode(COMM_MODE_USB);
        SerialLab::SetConverters({{KT47_DESCRIPTION, KT47_USB_ID, SerialLab::ComPort(1)}});
    }

    void LoadDevice(const std::string& strFaults = std::string())
    {
        m_page.Reset();
        SerialLab::Prepare(1, strFaults);
        m_page.SetSerialPort(SerialLab::PortText(1).c_str());
        m_page.SetUsbLoadRequest(1);
    }

    static std::vector<std::string> Frames() { return SerialLab::Logged(1, "rx"); }

    static std::string Frame(std::vector<BYTE> frame)
    {
        AppendRtuCrc(frame.data(), static_cast<DWORD>(frame.size()));
        return Hex(frame);
    }
};

TEST_F(NetworkPageOverUsb, RoundTripWritesBackWhatWasReadThenStores)
{
    const std::string strSettings = "setwords 4006 00f70003258000010005" "4b000002\n";
    const struct {
        const char* pszLoadFaults;
        const char* pszSaveFaults;
    } cases[] = {
        {"", ""},
        // A device that answers late in the transport's read: the rest of
        // each reply comes in the next read, the write replies' and the save
        // register polls' as well.
        {"1 split 8 75 @4006\n1 split 5 75 @4061", "100 split 4 75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszLoadFaults) + " / " + c.pszSaveFaults);
        m_host.ForgetMessages();
        LoadDevice(strSettings + c.pszLoadFaults);
        ASSERT_TRUE(WaitFor([&] { return FormShown(); }));
        EXPECT_TRUE(m_host.Messages().empty());
        EXPECT_EQ((std::vector<std::string>{"38400 bit/s", "RTU 8O1", "247", "9600 bit/s", "RTU 8E1", "1", "502",
                                            "4", "60"}),
                  Form());
        const size_t nPortAt = Title().str().find(SerialLab::PortText(1));
        EXPECT_TRUE(nPortAt != std::string::npos && nPortAt > 0) << Title().GetString();

        SerialLab::Prepare(1, strSettings + c.pszSaveFaults);
        Click(IDC_SERIAL_SAVE);
        EXPECT_EQ(std::vector<UINT>{IDS_SAVED_RESTART_TO_APPLY}, PromptsUntil(IDS_SAVED_RESTART_TO_APPLY));
        const std::vector<std::string> frames = SerialLab::Requests(1);
        ASSERT_GE(frames.size(), 5u);
        EXPECT_EQ(Frame(WriteRequest(4006, {0x00f7, 0x0003, 0x2580, 0x0001, 0x0005, 0x4b00, 0x0002})), frames[0]);
        EXPECT_EQ(Frame(WriteRequest(4061, {1, 502, 4, 60})), frames[1]);
        EXPECT_EQ(Frame(WriteRequest(4070, {1})), frames[2]);
        EXPECT_EQ(Frame(ReadRequest(4070, 1)), frames[3]);
        EXPECT_EQ(Frame(WriteRequest(4070, {2})), frames.back());
    }
}

TEST_F(NetworkPageOverUsb, StoreFailuresEndWithSaveFailed)
{
    const struct { const char* pszFaults; size_t nSaveReads; bool bDoneWritten; } cases[] = {
        // The device never reports the configuration stored: ten reads at the least, then no 2.
        {"storedelay never", 10, false},
        // The write of 1 is refused: nothing is polled.
        {"1 exception 4 @4070", 0, false},
        // Stored, but the closing write goes unanswered: this page counts it
        // (the IP page does not).
        {"10 silence @4070=2", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszFaults);
        m_host.ForgetMessages();
        LoadDevice();
        ASSERT_TRUE(WaitFor([&] { return FormShown(); }));
        SerialLab::Prepare(1, c.pszFaults);
        Click(IDC_SERIAL_SAVE);
        EXPECT_EQ(std::vector<UINT>{IDS_SAVE_FAILED}, PromptsUntil(IDS_SAVE_FAILED));
        // A read the device answers late is sent again by the transport
        // within its transaction, so a busy machine may show more frames.
        const std::vector<std::string> frames = Frames();
        const size_t nReads = std::count(frames.begin(), frames.end(), Frame(ReadRequest(4070, 1)));
        if (c.nSaveReads == 0)
            EXPECT_EQ(0u, nReads);
        else
            EXPECT_GE(nReads, c.nSaveReads);
        EXPECT_EQ(c.bDoneWritten, std::count(frames.begin(), frames.end(), Frame(WriteRequest(4070, {2}))) > 0);
    }
}

// Ten reads back to back pass in a few tens of milliseconds; the device gets
// as long as the Modbus TCP path gives it.
TEST_F(NetworkPageOverUsb, ADeviceThatTakesHalfASecondToStoreIsSaved)
{
    LoadDevice();
    ASSERT_TRUE(WaitFor([&] { return FormShown(); }));
    SerialLab::Prepare(1, "storedelay 0.5");
    Click(IDC_SERIAL_SAVE);
    EXPECT_EQ(std::vector<UINT>{IDS_SAVED_RESTART_TO_APPLY}, PromptsUntil(IDS_SAVED_RESTART_TO_APPLY));
    EXPECT_EQ(Frame(WriteRequest(4070, {2})), Frames().back());
}

// The acceptance rule takes any reply from the slave; a load takes only one
// that carries every register of its block with its check bytes.
TEST_F(NetworkPageOverUsb, AReplyCutShortOrDamagedIsNoLoadAndNothingIsSavedBack)
{
    for (const char* pszFault : {"1 short 10 @4006", "1 bad-crc @4006", "1 short 11 @4061"}) {
        SCOPED_TRACE(pszFault);
        m_host.ForgetMessages();
        LoadDevice(pszFault);
        EXPECT_EQ(std::vector<UINT>{IDS_FAILED_TO_CONNECT}, PromptsUntil(IDS_FAILED_TO_CONNECT));
        ASSERT_TRUE(WaitFor([&] { return Grid().IsWindowVisible(); }));
        EXPECT_EQ(std::vector<std::string>(9, ""), Form());

        SerialLab::Prepare(1);
        Click(IDC_SERIAL_SAVE);
        PromptsUntil(IDS_SAVE_FAILED);
        EXPECT_TRUE(Frames().empty()) << "no write frame";
    }
}

TEST_F(NetworkPageOverUsb, FailedReadLeavesTheFormEmptyAndCannotBeSaved)
{
    // Every attempt of the first read unanswered; the second read succeeds.
    LoadDevice("10 silence @4006");
    EXPECT_EQ(std::vector<UINT>{IDS_FAILED_TO_CONNECT}, PromptsUntil(IDS_FAILED_TO_CONNECT));
    ASSERT_TRUE(WaitFor([&] { return Grid().IsWindowVisible(); }));
    EXPECT_EQ(std::vector<std::string>(9, ""), Form());

    m_host.ForgetMessages();
    SerialLab::Prepare(1);
    Fill({{ROW_MASTER_SPEED, "9600 bit/s"}, {ROW_MASTER_MODE, "RTU 8N1"}, {ROW_SLAVE_ADDRESS, "1"},
          {ROW_SLAVE_SPEED, "9600 bit/s"}, {ROW_SLAVE_MODE, "RTU 8N1"}, {ROW_TCP_SLAVE_ADDRESS, "1"},
          {ROW_TCP_PORT, "502"}, {ROW_CONNECTIONS, "4"}, {ROW_TIMEOUT, "60"}});
    Click(IDC_SERIAL_SAVE);
    EXPECT_EQ(std::vector<UINT>{IDS_SAVE_FAILED}, PromptsUntil(IDS_SAVE_FAILED));
    EXPECT_TRUE(Frames().empty()) << "no write frame";
}

TEST_F(NetworkPageOverUsb, FailedCheckWritesNothingAndLeavesTheDeviceClosed)
{
    LoadDevice();
    ASSERT_TRUE(WaitFor([&] { return FormShown(); }));
    SerialLab::Prepare(1);
    Fill({{ROW_CONNECTIONS, "5"}});
    Click(IDC_SERIAL_SAVE);
    EXPECT_EQ((std::vector<UINT>{IDS_CONNECTIONS_OUT_OF_RANGE, IDS_SAVE_FAILED}), PromptsUntil(IDS_SAVE_FAILED));
    EXPECT_TRUE(Frames().empty()) << "no write frame";

    // The device opened for the save was closed again: the next load opens it.
    m_host.ForgetMessages();
    LoadDevice();
    ASSERT_TRUE(WaitFor([&] { return FormShown(); }));
    EXPECT_TRUE(m_host.Messages().empty());
}

TEST_F(NetworkPageOverUsb, RestartSendsTheGuardedCommandAndForgetsThePort)
{
    LoadDevice();
    ASSERT_TRUE(WaitFor([&] { return FormShown(); }));
    SerialLab::Prepare(1);
    Click(IDC_SERIAL_RESTART);
    EXPECT_EQ(std::vector<UINT>{IDS_DEVICE_WILL_REBOOT}, m_host.Messages());
    EXPECT_EQ(std::vector<std::string>{"1"}, SerialLab::Logged(1, "command"));
    EXPECT_TRUE(CConfigure_Network::GetSerialPort().IsEmpty());
    EXPECT_EQ(std::vector<std::string>(9, ""), Form());
}

} // namespace
