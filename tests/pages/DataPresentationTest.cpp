/*
 * Tests the data presentation page against a simulated device set up through lab commands. The
 * fixture opens the page in a host and kills its load and values timers, so each test sends the
 * timer ticks itself and then pumps messages until the page's static reading flag clears. A load
 * reads each channel's layout, unit codes and names and builds the grid rows; a refresh reads the
 * values into them. Checks look at grid cells, control visibility, host messages, the page's
 * static request counters and the register numbers taken from the device's request log.
 */
#include "support/LabControl.h"
#include "support/MessagePump.h"
#include "support/PageHost.h"
#include "support/SimulatedChannels.h"
#include "support/WindowFont.h"
#include "pages/data/CData_Presentation.h"
#include "platform/grid/CGridCtrl.h"
#include "platform/mfc/CWinApp.h"
#include "res/resource.h"
#include "widgets/CommMode.h"
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Timer ids the page uses; Tick sends WM_TIMER with them directly, since SetUp stops the real
// timers.
constexpr int kLoadTimer = 9;
constexpr int kValuesTimer = 13;
constexpr DWORD kWorkerTimeoutMs = 60000;

// The unit table the page loads: unit code n picks the n-th entry, so codes 0, 1 and 2 show as
// "kW", "°C" and "%" in the rows below; an entry may lack val1.
const char kUnitsFile[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<units>\n"
                          "  <unit><val1>U+006B</val1><val2>U+0057</val2></unit>\n"
                          "  <unit><val1>U+00B0</val1><val2>U+0043</val2></unit>\n"
                          "  <unit><val2>U+0025</val2></unit>\n"
                          "</units>\n";

void WriteUnitsFile()
{
    ::CreateDirectoryA("D:\\Dravo", nullptr);
    // CREATE_ALWAYS replaces any file from an earlier test; the write below leaves out the
    // literal's closing zero.
    HANDLE hFile = ::CreateFileA(CData_Presentation::kUnitsFilePath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                 nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile) << "drive D: of the test prefix";
    DWORD dwWritten = 0;
    ::WriteFile(hFile, kUnitsFile, sizeof kUnitsFile - 1, &dwWritten, nullptr);
    ::CloseHandle(hFile);
}

// The registers read by a load or a refresh, in order, from the device's request log.
std::vector<int> ReadRegisters(const std::string& strLog)
{
    // Each whitespace-separated token of the log is one request, and characters 16 to 19 hold its
    // register in hex, e.g. "104C" gives 4172.
    std::vector<int> registers;
    std::istringstream requests(strLog);
    std::string strRequest;
    while (requests >> strRequest)
        registers.push_back(std::stoi(strRequest.substr(16, 4), nullptr, 16));
    return registers;
}

class DataPresentationPage : public testing::Test
{
protected:
    void SetUp() override
    {
        // One simulated device; Address(0) is what loads are pointed at.
        m_lab.Reset(1);
        m_dwDevice = m_lab.Address(0);
        WriteUnitsFile();
        // No navigation button leads to the page: 5 stands for one.
        ASSERT_TRUE(m_host.Open(m_page, 5));
        // The test ticks the timers itself.
        m_page.KillTimer(kLoadTimer);
        m_page.KillTimer(kValuesTimer);
    }

    void TearDown() override
    {
        m_host.Close();
        // IsReading is shared through a static, so the next test could meet a worker still running
        // unless this waits for it.
        EXPECT_TRUE(PumpUntil([] { return !CData_Presentation::IsReading(); }, kWorkerTimeoutMs));
    }

    // Channel 0 is not shown, channels 1 and 2 are, each with three float values.
    void ConfigureDevice()
    {
        // Per the checks below, channels read with states 2, 3 and 1, and the grid labels them
        // from 1, so the shown ones appear as "Channel 2" and "Channel 3".
        m_lab.Send(ChannelStates({2, 3, 1}, 0));
        // Three values per channel, so the grid gets a header plus 2 × 3 = 6 rows.
        m_lab.Send("data 0 4607 3");
        m_lab.Send("data 0 4378 0 1 2");
        // Values start at register 5000, two registers per value, type 6 (float).
        m_lab.Send("data 0 4175 5000 2 6");
        m_lab.Send("datatext 0 4178 8 Flow");
        // Names are 8 registers apart per channel: 4178, then 4186.
        m_lab.Send("datatext 0 4186 8 Temperature 2");
        // Three two-word floats, 12.50, 20.00 and -2.00; both shown channels show these same
        // three.
        m_lab.Send("data 0 5000 0x4148 0 0x41A0 0 0xC000 0");
    }

    void Tick(int nTimer) { m_page.SendMessage(WM_TIMER, nTimer); }

    void Load(DWORD dwDevice)
    {
        // Device 0 means no device: nothing is read.
        m_page.SetDevice(dwDevice);
        // Matches the button passed to Open in SetUp.
        m_page.SetSelectedButton(5);
        m_page.SetLoadRequest(1);
        Tick(kLoadTimer);
        // SendMessage runs the tick handler at once; the worker it starts finishes on its own
        // thread while messages are pumped.
        ASSERT_TRUE(PumpUntil([] { return !CData_Presentation::IsReading(); }, kWorkerTimeoutMs));
    }

    void Refresh()
    {
        Tick(kValuesTimer);
        ASSERT_TRUE(PumpUntil([] { return !CData_Presentation::IsReading(); }, kWorkerTimeoutMs));
    }

    CGridCtrl& Grid(int nId) const
    {
        // FromHandlePermanent returns the MFC grid object attached to the dialog control.
        return *static_cast<CGridCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(m_page.GetSafeHwnd(), nId)));
    }

    std::vector<std::string> Row(int nRow) const
    {
        std::vector<std::string> cells;
        for (int nCol = 0; nCol < 5; ++nCol)
            cells.push_back(Grid(IDC_PAGE_GRID).GetItemText(nRow, nCol).GetString());
        return cells;
    }

    // Whether the page shows the control, whether or not the page itself is shown.
    bool IsShown(int nId) const
    {
        return (::GetWindowLongPtrA(::GetDlgItem(m_page.GetSafeHwnd(), nId), GWL_STYLE) & WS_VISIBLE) != 0;
    }

    std::vector<int> Requests() { return ReadRegisters(m_lab.Send("tcplog 0")); }

    LabControl m_lab;
    PageHost m_host;
    CData_Presentation m_page;
    DWORD m_dwDevice = 0;
};

TEST_F(DataPresentationPage, TitleNamesTheDeviceWhenItsLoadStarts)
{
    EXPECT_STREQ("Grid", Grid(IDC_TITLE_GRID).GetItemText(0, 0));
    Load(m_dwDevice);
    EXPECT_STREQ("Grid - IP Address of selected device - 198.19.0.10", Grid(IDC_TITLE_GRID).GetItemText(0, 0));
    // The load tick sets the load request back to 0.
    EXPECT_EQ(0, CData_Presentation::GetLoadRequest());
}

TEST_F(DataPresentationPage, LoadAndRefreshFillOneRowPerValueWithNameValueAndUnit)
{
    ConfigureDevice();
    Load(m_dwDevice);
    EXPECT_TRUE(IsShown(IDC_PAGE_GRID));
    EXPECT_FALSE(IsShown(IDC_DATA_PROGRESS));
    EXPECT_FALSE(IsShown(IDC_DATA_LOADING));
    // After a load the values request is 1, so the next values tick refreshes.
    EXPECT_EQ(1, CData_Presentation::GetValuesRequest());
    ASSERT_EQ(7, Grid(IDC_PAGE_GRID).GetRowCount());
    EXPECT_EQ((std::vector<std::string>{"", "Value's number", "Name of value", "Value", "Unit"}), Row(0));

    Refresh();
    EXPECT_EQ((std::vector<std::string>{"Channel 2", "1", "Flow", "12.50 kW", "kW"}), Row(1));
    EXPECT_EQ((std::vector<std::string>{"Channel 2", "2", "Flow", "20.00 \xB0" "C", "\xB0" "C"}), Row(2));
    EXPECT_EQ((std::vector<std::string>{"Channel 2", "3", "Flow", "-2.00 %", "%"}), Row(3));
    EXPECT_EQ((std::vector<std::string>{"Channel 3", "1", "Temperature 2", "12.50 kW", "kW"}), Row(4));
    EXPECT_EQ((std::vector<std::string>{"Channel 3", "3", "Temperature 2", "-2.00 %", "%"}), Row(6));
    EXPECT_TRUE(m_host.Messages().empty());
    EXPECT_EQ(1, CData_Presentation::GetValuesRequest());
}

TEST_F(DataPresentationPage, AHiddenChannelHasItsLayoutReadButNotItsUnitsAndNames)
{
    ConfigureDevice();
    Load(m_dwDevice);
    // Channels are read up to 100; each one costs 5 reads (4172, 4607, 4177, 4175, 4176), and a
    // shown one 6 more.
    const std::vector<int> registers = Requests();
    ASSERT_GE(registers.size(), 11u);
    // Channel 0 (state 2), then channel 1 (state 3) with its three unit codes and three name reads.
    EXPECT_EQ((std::vector<int>{4172, 4607, 4177, 4175, 4176, 4172, 4607, 4378, 4379, 4380, 4177, 4175, 4176, 4178,
                                4178, 4178, 4172}),
              std::vector<int>(registers.begin(), registers.begin() + 17));
    // 100 channels × 5, plus 3 unit codes and 3 name reads for each of the 2 shown channels: 512.
    EXPECT_EQ(100 * 5 + 2 * 6, static_cast<int>(registers.size()));
}

TEST_F(DataPresentationPage, ASecondLoadStartsAgainAtTheFirstRowAndValue)
{
    ConfigureDevice();
    Load(m_dwDevice);
    Refresh();
    m_lab.Send("datatext 0 4178 8 Pressure");
    // New unit codes 2, 1, 0 swap kW and %, so row 1 shows % and row 6 shows kW.
    m_lab.Send("data 0 4378 2 1 0");
    Load(m_dwDevice);
    ASSERT_EQ(7, Grid(IDC_PAGE_GRID).GetRowCount());
    Refresh();
    EXPECT_EQ((std::vector<std::string>{"Channel 2", "1", "Pressure", "12.50 %", "%"}), Row(1));
    EXPECT_EQ((std::vector<std::string>{"Channel 3", "3", "Temperature 2", "-2.00 kW", "kW"}), Row(6));
}

TEST_F(DataPresentationPage, ALoadWithoutADeviceReadsNothing)
{
    Load(0);
    EXPECT_STREQ("Grid - IP Address of selected device - 0.0.0.0", Grid(IDC_TITLE_GRID).GetItemText(0, 0));
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(0, CData_Presentation::GetValuesRequest());
    EXPECT_FALSE(IsShown(IDC_PAGE_GRID));
}

TEST_F(DataPresentationPage, ALoadThatCannotConnectEndsWithTheProgressHidden)
{
    // No simulated devices, so the connection cannot be made.
    m_lab.Reset(0);
    Load(m_dwDevice);
    EXPECT_FALSE(IsShown(IDC_DATA_PROGRESS));
    EXPECT_FALSE(IsShown(IDC_DATA_LOADING));
    EXPECT_FALSE(IsShown(IDC_PAGE_GRID));
    EXPECT_EQ(0, Grid(IDC_PAGE_GRID).GetRowCount());
    EXPECT_EQ(0, CData_Presentation::GetValuesRequest());
}

TEST_F(DataPresentationPage, ARefreshThatCannotConnectLeavesTheValuesShownAndGoesOn)
{
    ConfigureDevice();
    Load(m_dwDevice);
    Refresh();
    m_lab.Reset(0);
    Refresh();
    EXPECT_EQ((std::vector<std::string>{"Channel 2", "1", "Flow", "12.50 kW", "kW"}), Row(1));
    EXPECT_EQ((std::vector<std::string>{"Channel 3", "3", "Temperature 2", "-2.00 %", "%"}), Row(6));
    EXPECT_TRUE(m_host.Messages().empty());
    // The refresh failed to connect, but the values request stays 1 and refreshes go on.
    EXPECT_EQ(1, CData_Presentation::GetValuesRequest());
}

struct FailingRead
{
    const char* pszWhat;
    std::vector<std::string> setup;
};

void PrintTo(const FailingRead& read, std::ostream* pStream)
{
    *pStream << read.pszWhat;
}

class DataPresentationFailingRefresh : public DataPresentationPage, public testing::WithParamInterface<FailingRead>
{
};

TEST_P(DataPresentationFailingRefresh, StopsTheRefreshesWithItsMessage)
{
    ConfigureDevice();
    for (const std::string& strLine : GetParam().setup)
        m_lab.Send(strLine);
    Load(m_dwDevice);
    Refresh();
    const std::vector<UINT> ids = m_host.Messages();
    ASSERT_FALSE(ids.empty());
    // An exception reply to a value read ends with this message as the last one shown.
    EXPECT_EQ(static_cast<UINT>(IDS_BASE_REGISTER_ERROR), ids.back());
    // The values request drops to 0: the tick below starts no worker and reads nothing.
    EXPECT_EQ(0, CData_Presentation::GetValuesRequest());
    const size_t nReads = Requests().size();
    Tick(kValuesTimer);
    EXPECT_FALSE(CData_Presentation::IsReading());
    EXPECT_EQ(nReads, Requests().size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataPresentationFailingRefresh,
    testing::Values(FailingRead{"word", {"fault 0 exception 2 5000"}},
                    FailingRead{"double_word", {"data 0 4176 4", "wide 0 5000 0x41480000", "fault 0 exception 4 5000"}}),
    [](const testing::TestParamInfo<FailingRead>& info) { return std::string(info.param.pszWhat); });

// A value that equals the marker the reads give for an exception is a
// measured value all the same: only an exception reply stops the refreshes.
struct MarkerValue
{
    const char* pszWhat;
    std::vector<std::string> setup;   // base 5000, then the register width and the type
    const char* pszShown;
};

void PrintTo(const MarkerValue& value, std::ostream* pStream)
{
    *pStream << value.pszWhat;
}

class DataPresentationMarkerValue : public DataPresentationPage, public testing::WithParamInterface<MarkerValue>
{
};

TEST_P(DataPresentationMarkerValue, IsShownAndTheRefreshesGoOn)
{
    // One channel with one value and unit code 0, so the value cell ends in " kW".
    m_lab.Send(ChannelStates({1}, 0));
    m_lab.Send("data 0 4607 1");
    m_lab.Send("data 0 4378 0");
    for (const std::string& strLine : GetParam().setup)
        m_lab.Send(strLine);
    Load(m_dwDevice);
    Refresh();
    // Row 1 is the single value row; column 3 holds value and unit.
    EXPECT_EQ(std::string(GetParam().pszShown) + " kW", Row(1)[3]);
    EXPECT_TRUE(m_host.Messages().empty());
    EXPECT_EQ(1, CData_Presentation::GetValuesRequest());
    const size_t nReads = Requests().size();
    Refresh();
    EXPECT_GT(Requests().size(), nReads) << "the next refresh reads again";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataPresentationMarkerValue,
    testing::Values(MarkerValue{"word", {"data 0 4175 5000 2 2", "data 0 5000 0xFFFF 0xFFFF"}, "65535"},
                    MarkerValue{"two_words_of_minus_one", {"data 0 4175 5000 2 5", "data 0 5000 0xFFFF 0xFFFF"}, "-1"},
                    MarkerValue{"two_words_of_minus_65536", {"data 0 4175 5000 2 4", "data 0 5000 0xFFFF 0"},
                                "-65536"},
                    MarkerValue{"double_word", {"data 0 4175 5000 4 4", "wide 0 5000 0xFFFF"}, "65535"}),
    [](const testing::TestParamInfo<MarkerValue>& info) { return std::string(info.param.pszWhat); });

TEST_F(DataPresentationPage, ALoadThatLosesItsConnectionMidwayEndsWithTheProgressHidden)
{
    ConfigureDevice();
    // The simulated connection breaks after 20 requests.
    m_lab.Fault(0, "resetafter 20");
    Load(m_dwDevice);
    EXPECT_FALSE(IsShown(IDC_DATA_PROGRESS));
    EXPECT_FALSE(IsShown(IDC_DATA_LOADING));
    EXPECT_FALSE(IsShown(IDC_PAGE_GRID));
    EXPECT_EQ(0, CData_Presentation::GetValuesRequest());
    // The log holds exactly 21 requests, so the load read nothing after the break and shows no
    // message.
    EXPECT_EQ(21u, Requests().size()) << "nothing read after the connection broke";
    EXPECT_TRUE(m_host.Messages().empty());
}

TEST_F(DataPresentationPage, TheTitleIsInTheTitleFont)
{
    const LOGFONTA font = WindowFont(Grid(IDC_TITLE_GRID).GetSafeHwnd());
    EXPECT_TRUE(IsTitleFont(font)) << font.lfFaceName << " " << font.lfHeight << " " << font.lfWeight << " "
                                   << int(font.lfCharSet) << " " << int(font.lfPitchAndFamily);
}

TEST_F(DataPresentationPage, AUnitCodeBeyondTheTableHasNoText)
{
    ConfigureDevice();
    // Code 65535 lies past the three-entry table: no unit text, and the value keeps its trailing
    // space.
    m_lab.Send("data 0 4378 0 65535 1");
    Load(m_dwDevice);
    Refresh();
    EXPECT_EQ("kW", Row(1)[4]);
    EXPECT_EQ("", Row(2)[4]);
    EXPECT_EQ("20.00 ", Row(2)[3]);
    EXPECT_EQ("\xB0" "C", Row(3)[4]);
}

TEST_F(DataPresentationPage, MoreValuesThanTheTablesHoldAreNotRead)
{
    m_lab.Send(ChannelStates({0, 1, 1}, 0));
    m_lab.Send("data 0 4607 2000");
    m_lab.Send("data 0 4175 5000 2 2");
    Load(m_dwDevice);
    // 2000 values for channel 2 and 500 for channel 3 fill the 2500 rows the tables hold; the
    // header makes 2501.
    ASSERT_EQ(2501, Grid(IDC_PAGE_GRID).GetRowCount());
    EXPECT_EQ("Channel 2", Row(2000)[0]);
    EXPECT_EQ("Channel 3", Row(2500)[0]);
    // The unit codes of 2500 values, beside the value count of each channel, which lies among them.
    int nReads = 0;
    for (int nRegister : Requests())
        nReads += nRegister >= 4378 && nRegister < 4378 + 2000;
    // The count register 4607 falls inside 4378..6377, so each of the 100 channels' count reads
    // adds to the 2500 unit code reads.
    EXPECT_EQ(2500 + 100, nReads);
}

TEST_F(DataPresentationPage, OnlyOneWorkerHoldsTheConnection)
{
    ConfigureDevice();
    Load(m_dwDevice);
    const size_t nLoadReads = Requests().size();
    // A delay of 0.05 s on each request keeps the refresh worker running across the ticks below.
    m_lab.Send("fault 0 tcpdelay 0.05");
    Tick(kValuesTimer);
    ASSERT_TRUE(CData_Presentation::IsReading());
    // A second values tick while reading starts no second worker.
    Tick(kValuesTimer);
    // A load asked for meanwhile waits for the refresh.
    m_page.SetLoadRequest(1);
    Tick(kLoadTimer);
    EXPECT_EQ(1, CData_Presentation::GetLoadRequest());
    ASSERT_TRUE(PumpUntil([] { return !CData_Presentation::IsReading(); }, kWorkerTimeoutMs));
    // Only one refresh ran: 2 channels × 3 values × 2 word reads beyond the load's reads.
    EXPECT_EQ(nLoadReads + 2 * 3 * 2, Requests().size());
    Tick(kLoadTimer);
    EXPECT_EQ(0, CData_Presentation::GetLoadRequest());
    // Once the refresh is over, the waiting load tick clears the request and starts a worker.
    EXPECT_TRUE(CData_Presentation::IsReading());
}

TEST_F(DataPresentationPage, AWorkerLeavesThePageAloneOnceTheMainWindowHasGone)
{
    m_lab.Send(ChannelStates({}, 1));
    m_lab.Send("data 0 4607 3");
    // The per-request delay leaves time to close the host while the load is still running.
    m_lab.Send("fault 0 tcpdelay 0.005");
    m_page.SetDevice(m_dwDevice);
    m_page.SetSelectedButton(5);
    m_page.SetLoadRequest(1);
    Tick(kLoadTimer);
    ASSERT_TRUE(PumpUntil([&] { return IsShown(IDC_DATA_PROGRESS); }, kWorkerTimeoutMs));
    m_host.Close();
    ASSERT_TRUE(PumpUntil([] { return !CData_Presentation::IsReading(); }, kWorkerTimeoutMs));
    // The progress bar never reaches 100, and the grid stays empty: once the host closed, the
    // worker made no further updates to the page.
    EXPECT_LT(::SendMessageA(::GetDlgItem(m_page.GetSafeHwnd(), IDC_DATA_PROGRESS), PBM_GETPOS, 0, 0), 100);
    EXPECT_EQ(0, Grid(IDC_PAGE_GRID).GetRowCount());
    EXPECT_EQ(0, CData_Presentation::GetValuesRequest());
}

} // namespace
