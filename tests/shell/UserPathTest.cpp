// One path through the real program as a user takes it: clicks, typed text and
// menu choices go to the windows it made, and what it did is read back from
// the simulated devices' registers and logs, never from the program itself.
#include "support/LabControl.h"
#include "support/MessagePump.h"
#include "support/ProgramPages.h"
#include "support/SerialLab.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <sstream>

namespace {

const int kDevices = 3;
const char kSaved[] = "Configuration saved. Please restart device to apply the changes.";
// Rows of the IP and the serial page's forms, and the form's column width.
const int kIpRows = 18;
const int kIpNameRow = 1;
const int kSerialRows = 14;
const int kSerialSlaveAddressRow = 5;
const int kFormColumnWidth = 150;

std::vector<std::string> Words(const std::string& strLine)
{
    std::istringstream words(strLine);
    std::vector<std::string> result;
    for (std::string strWord; words >> strWord;)
        result.push_back(strWord);
    return result;
}

// The middle of a value cell (column 1) of a page's form, whose rows share its height.
POINT FormValueCell(HWND hGrid, int nRows, int nRow)
{
    RECT rect = {};
    GetClientRect(hGrid, &rect);
    const int nRowHeight = rect.bottom / nRows;
    return POINT{ kFormColumnWidth + kFormColumnWidth / 2, nRow * nRowHeight + nRowHeight / 2 };
}

class UserPath : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_lab.Reset(kDevices);
        SerialLab::SetConverters({ { KT47_DESCRIPTION, KT47_USB_ID, SerialLab::ComPort(1) } });
        SerialLab::Prepare(1);
    }

    void TearDown() override { SerialLab::SetConverters({}); }

    int Datagrams() { return std::stoi(m_lab.Send("datagrams")); }
    std::vector<std::string> TcpRequests(int nDevice) { return Words(m_lab.Send("tcplog " + std::to_string(nDevice))); }
    std::string Word(int nDevice, int nRegister)
    {
        char szHex[8];
        wsprintfA(szHex, "%04x", std::stoi(m_lab.Send("word " + std::to_string(nDevice) + " " + std::to_string(nRegister))));
        return szHex;
    }

    // The device list once a search has listed that many rows.
    static HWND WaitForDeviceList(HWND hMain, int nRows)
    {
        HWND hGrid = nullptr;
        PumpUntil([&] { return DeviceListRows(hGrid = ShownPageGrid(hMain)) == nRows; }, 30000);
        return hGrid;
    }

    // Clicks a cell and types its new text, ended with Enter, as a user edits it.
    static void EditCell(const RunningProgram& program, HWND hGrid, POINT cell, const std::string& strText)
    {
        Click(hGrid, cell);
        ASSERT_TRUE(PumpUntil([&] { return program.FocusWindow() == hGrid; }));
        // The first character opens the cell's editor; the rest go into it.
        TypeText(hGrid, strText.substr(0, 1));
        HWND hEditor = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            hEditor = program.FocusWindow();
            return hEditor && GetParent(hEditor) == hGrid;
        }));
        TypeText(hEditor, strText.substr(1));
        PressKey(hEditor, VK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(hEditor) || program.FocusWindow() != hEditor; }));
    }

    // Presses a page button and answers the message that ends its operation.
    static std::string PressPageButton(const RunningProgram& program, HWND hMain, int nButton)
    {
        HWND hButton = GetDlgItem(ShownPage(hMain), nButton);
        EXPECT_NE(nullptr, hButton);
        ClickCentre(hButton);
        const std::string strMessage = WaitForPageOperation(program, true);
        if (HWND hBox = FindMessageBox(program))
            ClickCentre(GetDlgItem(hBox, IDOK));
        return strMessage;
    }

    LabControl m_lab;
};

TEST_F(UserPath, NameSavedOverModbusTcpThenSlaveAddressOverUsb)
{
    {
        RunningProgram program(KT47_PROGRAM);
        HWND hMain = program.WaitForTopWindow(false);
        ASSERT_NE(nullptr, hMain);
        HWND hList = WaitForDeviceList(hMain, kDevices);
        ASSERT_EQ(kDevices, DeviceListRows(hList)) << "the automatic search fills the list";

        // Rows are sorted by MAC address: the first is device 0.
        Click(hList, DeviceListRow(1));
        ShowPage(hMain, IDC_NAV_ETHERNET);
        EXPECT_EQ("", WaitForPageOperation(program));
        // Function 3, register 4016 (0x0FB0), 45 registers, after the 7-byte header.
        const std::vector<std::string> loads = TcpRequests(0);
        ASSERT_EQ(1u, loads.size()) << "one request, to the chosen device";
        EXPECT_EQ("030fb0002d", loads[0].substr(14));
        EXPECT_TRUE(TcpRequests(1).empty());

        HWND hForm = ShownPageGrid(hMain);
        ASSERT_NE(nullptr, hForm);
        EditCell(program, hForm, FormValueCell(hForm, kIpRows, kIpNameRow), "Boiler2");
        EXPECT_EQ(kSaved, PressPageButton(program, hMain, IDC_IP_SAVE));
        // The name in registers 4041 to 4044, padded with zero bytes, and stored.
        EXPECT_EQ("426f696c657232", Word(0, 4041) + Word(0, 4042) + Word(0, 4043) + Word(0, 4044).substr(0, 2));
        EXPECT_EQ("00", Word(0, 4044).substr(2));
        EXPECT_EQ("1", m_lab.Send("stored 0"));
    }

    // Started again, the program finds the device with its new name.
    const int nDatagramsBefore = Datagrams();
    RunningProgram program(KT47_PROGRAM);
    HWND hMain = program.WaitForTopWindow(false);
    ASSERT_NE(nullptr, hMain);
    ASSERT_EQ(kDevices, DeviceListRows(WaitForDeviceList(hMain, kDevices)));
    EXPECT_GT(Datagrams(), nDatagramsBefore);

    // USB: the list shows the converter's port; the serial page loads over the serial line.
    ChooseMenuCommand(hMain, ID_COMM_USB);
    EXPECT_EQ("", WaitForPageOperation(program)) << "the USB search";
    HWND hList = WaitForDeviceList(hMain, 1);
    ASSERT_NE(nullptr, hList);
    Click(hList, DeviceListRow(1));
    ShowPage(hMain, IDC_NAV_SERIAL_PORT);
    EXPECT_EQ("", WaitForPageOperation(program));
    ASSERT_FALSE(SerialLab::Logged(1, "rx").empty());
    EXPECT_EQ("01030fa60007", SerialLab::Logged(1, "rx")[0].substr(0, 12)) << "the serial settings, slave 1";

    HWND hForm = ShownPageGrid(hMain);
    ASSERT_NE(nullptr, hForm);
    SerialLab::Prepare(1);
    EditCell(program, hForm, FormValueCell(hForm, kSerialRows, kSerialSlaveAddressRow), "7");
    EXPECT_EQ(kSaved, PressPageButton(program, hMain, IDC_SERIAL_SAVE));
    // The serial settings block written at 4006 starts with the slave address.
    const std::vector<std::string> frames = SerialLab::Logged(1, "rx");
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ("01100fa600070e0007", frames[0].substr(0, 18));

    // Back to Modbus TCP, the device list searches the network again.
    const int nDatagramsInUsbMode = Datagrams();
    ChooseMenuCommand(hMain, ID_COMM_MODBUS_TCP);
    ShowPage(hMain, IDC_NAV_DEVICE_LIST);
    EXPECT_EQ(kDevices, DeviceListRows(WaitForDeviceList(hMain, kDevices)));
    EXPECT_GT(Datagrams(), nDatagramsInUsbMode);
}

} // namespace
