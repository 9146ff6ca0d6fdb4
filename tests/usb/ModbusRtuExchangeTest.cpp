/*
 * Drives the Modbus RTU operations over a simulated converter on lab port 1: commands, restoring
 * defaults, storing, and reading or writing register blocks. It compares three things with what
 * each operation must do: the frames the device received (log "rx"), the commands it carried out
 * (log "command") and their times. Each case calls Prepare with a fault text, so one case's logs
 * and faults do not leak into the next. The fixture registers the converter before each test and
 * closes the connection after it.
 */
#include "comm/CommandGuards.h"
#include "comm/ModbusRtuExchange.h"
#include "support/SerialLab.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// A frame as the device receives it, CRC included.
std::string Sent(std::vector<BYTE> frame)
{
    // Logged frames carry their CRC, so the expected frame gets one before it becomes hex text for
    // comparison.
    AppendRtuCrc(frame.data(), static_cast<DWORD>(frame.size()));
    return Hex(frame);
}

std::string GuardFrame()
{
    // Every command is preceded by this write of the guard word, and the tests expect it as the
    // first frame received.
    return Sent(WriteRequest(REG_COMMAND_GUARD, {GetCommandGuardWord()}));
}

class RtuExchange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One converter with the KT47 description and USB id, mapped to lab port 1; m_strPort is
        // that port's text as the operations are given it.
        SerialLab::SetConverters({{KT47_DESCRIPTION, KT47_USB_ID, SerialLab::ComPort(1)}});
        m_strPort = SerialLab::PortText(1).c_str();
    }
    // Closing after each test frees the converter, so the next test can open it again.
    void TearDown() override { m_usb.Close(); }

    CUsbConnection m_usb;
    CString m_strPort;
};

TEST_F(RtuExchange, ACommandIsTheGuardWordThenItsCode)
{
    const struct {
        int nCode;
        const char* pszFaults;
        bool bDone;
    } cases[] = {
        {COMMAND_RESTART, "", true},
        {COMMAND_DELETE_ARCHIVE, "", true},
        {COMMAND_DEFAULT_MAC, "", true},
        // A device that refuses the code answers with an exception: not done.
        {COMMAND_DELETE_ARCHIVE, "1 exception 3 @4005", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nCode) + " " + c.pszFaults);
        SerialLab::Prepare(1, c.pszFaults);

        EXPECT_EQ(c.bDone, RunCommandOverUsb(m_usb, m_strPort, c.nCode));

        // Both frames go out even when the code is refused: the guard word, then the code written
        // to REG_COMMAND. A refusal shows only as an empty "command" log.
        EXPECT_EQ((std::vector<std::string>{GuardFrame(), Sent(WriteRequest(REG_COMMAND, {WORD(c.nCode)}))}),
                  SerialLab::Logged(1, "rx"));
        EXPECT_EQ(c.bDone ? std::vector<std::string>{std::to_string(c.nCode)} : std::vector<std::string>{},
                  SerialLab::Logged(1, "command"));
        EXPECT_EQ(nullptr, m_usb.m_hDevice) << "closed again";
    }
}

TEST_F(RtuExchange, ACommandToAPortWithoutDeviceSendsNothing)
{
    SerialLab::Prepare(1);
    // No converter is on MISSING_COM_PORT, so the open fails before any frame is written.
    EXPECT_FALSE(RunCommandOverUsb(m_usb, ("COM " + std::to_string(MISSING_COM_PORT)).c_str(), COMMAND_RESTART));
    EXPECT_TRUE(SerialLab::Logged(1, "rx").empty());
}

TEST_F(RtuExchange, DefaultConfigurationIsCodeTwoThenCodeThreeASecondLater)
{
    SerialLab::Prepare(1);

    EXPECT_TRUE(RestoreDefaultsOverUsb(m_usb, m_strPort));

    EXPECT_EQ((std::vector<std::string>{"2", "3"}), SerialLab::Logged(1, "command"));
    const std::vector<double> times = SerialLab::LoggedTimes(1, "command");
    ASSERT_EQ(2u, times.size());
    // The 10 ms slack covers the resolution of the logged times. If the pause were 1000 ms, the
    // two commands would have to be at least 0.99 s apart.
    EXPECT_GE(times[1] - times[0], DEFAULT_CONFIG_PAUSE_MS / 1000.0 - 0.01);
}

TEST_F(RtuExchange, DefaultConfigurationStopsWhenCodeTwoIsRefused)
{
    SerialLab::Prepare(1, "1 exception 3 @4005");
    EXPECT_FALSE(RestoreDefaultsOverUsb(m_usb, m_strPort, 0));
    EXPECT_EQ(2u, SerialLab::Logged(1, "rx").size()) << "guard word and code 2, no code 3";
    EXPECT_TRUE(SerialLab::Logged(1, "command").empty());
}

TEST_F(RtuExchange, StoreWritesOnePollsForThreeThenWritesTwo)
{
    // Storing writes SAVE_START to REG_SAVE, polls by reading REG_SAVE, and on success ends by
    // writing SAVE_DONE.
    const std::string strStart = Sent(WriteRequest(REG_SAVE, {SAVE_START}));
    const std::string strRead = Sent(ReadRequest(REG_SAVE, 1));
    const std::string strDone = Sent(WriteRequest(REG_SAVE, {SAVE_DONE}));
    const struct {
        const char* pszCase;
        UsbStoreProfile profile;
        const char* pszFaults;
        UsbStoreResult result;
        size_t nReads;        // 0: at least two
        bool bAtLeast;        // nReads at the least, polled for a second or more
    } cases[] = {
        {"IP page", USB_STORE_IP_PAGE, "", USB_STORE_DONE, 1, false},
        {"serial page", USB_STORE_SERIAL_PAGE, "", USB_STORE_DONE, 1, false},
        {"IP page, stored a while later", USB_STORE_IP_PAGE, "storedelay 0.12", USB_STORE_DONE, 0, false},
        // Ten reads back to back would give up long before this.
        {"serial page, stored half a second later", USB_STORE_SERIAL_PAGE, "storedelay 0.5", USB_STORE_DONE, 0,
         false},
        {"serial page, never stored", USB_STORE_SERIAL_PAGE, "storedelay never", USB_STORE_NOT_STORED, 10, true},
        {"IP page, never stored", USB_STORE_IP_PAGE, "storedelay never", USB_STORE_NOT_STORED, 80, false},
        {"exception to the write of 1", USB_STORE_SERIAL_PAGE, "1 exception 4 @4070", USB_STORE_NOT_STARTED, 0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        SerialLab::Prepare(1, c.pszFaults);
        // Each case opens a fresh connection and closes it right after StoreOverUsb, so "rx" holds
        // only this case's frames.
        ASSERT_EQ(0, OpenDeviceOverUsb(m_usb, m_strPort));

        EXPECT_EQ(c.result, StoreOverUsb(m_usb, c.profile));
        m_usb.Close();

        const std::vector<std::string> frames = SerialLab::Logged(1, "rx");
        const std::vector<double> times = SerialLab::LoggedTimes(1, "rx");
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(strStart, frames.front());
        // Counts the poll reads among all the received frames.
        const size_t nReads = std::count(frames.begin(), frames.end(), strRead);
        // Four checks: a store that never started polls not at all; nReads 0 means at least two
        // polls; bAtLeast means a lower bound plus a minimum duration; otherwise the count must be
        // exact.
        if (c.result == USB_STORE_NOT_STARTED) {
            EXPECT_EQ(0u, nReads);
        } else if (c.nReads == 0) {
            EXPECT_GE(nReads, 2u);
        } else if (c.bAtLeast) {
            EXPECT_GE(nReads, c.nReads);
            // On the serial page, giving up depends on time as well as count: the frames must span
            // at least STORE_WAIT_SERIAL_PAGE_MS, less 10 ms.
            EXPECT_GE(times.back() - times.front(), STORE_WAIT_SERIAL_PAGE_MS / 1000.0 - 0.01);
        } else {
            // For example, the IP page polls exactly 80 times when the value is never stored, and
            // exactly once when it is stored at once.
            EXPECT_EQ(c.nReads, nReads);
        }
        // The closing write of SAVE_DONE is the last frame exactly when the store succeeded.
        EXPECT_EQ(c.result == USB_STORE_DONE, frames.back() == strDone);
    }
}

TEST_F(RtuExchange, BlocksCountOnlyWhenTheDeviceCarriesThemOut)
{
    const BYTE abyPorts[4] = {0x00, 0x15, 0x00, 0x14};
    const struct {
        const char* pszCase;
        bool bWrite;
        const char* pszFaults;
        bool bDone;
    } cases[] = {
        {"read", false, "", true},
        {"read refused", false, "1 exception 2", false},
        // The acceptance rule takes these; the read does not.
        {"read cut short", false, "1 short 10", false},
        {"read without its check bytes", false, "1 short 93", false},
        {"read with a wrong check byte", false, "1 bad-crc", false},
        {"read followed by more bytes", false, "1 trailing 4", true},
        {"write", true, "", true},
        {"write refused", true, "1 exception 4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        SerialLab::Prepare(1, c.pszFaults);
        ASSERT_EQ(0, OpenDeviceOverUsb(m_usb, m_strPort));

        const bool bDone = c.bWrite ? WriteRegistersOverUsb(m_usb, 4031, 2, abyPorts, 7)
                                    : ReadRegistersOverUsb(m_usb, REG_NETWORK_SETTINGS, 45);
        m_usb.Close();

        EXPECT_EQ(c.bDone, bDone);
        const std::string strFrame = c.bWrite ? Sent(WriteRequest(4031, {0x0015, 0x0014}))
                                              : Sent(ReadRequest(REG_NETWORK_SETTINGS, 45));
        // Each case sends exactly one frame, so a refused or faulty reply is not followed by a
        // retry.
        EXPECT_EQ(std::vector<std::string>{strFrame}, SerialLab::Logged(1, "rx"));
    }
}

} // namespace
