/*
 * Tests CUsbConnection::Transact against simulated device 1, with the converter list pointing at
 * that device's COM port and the connection opened in SetUp. Each case prepares fault lines, runs
 * one transaction and then checks the return value, the start of m_abyReply and the frames that
 * the device logged. The cases fill m_abyReply with 0xCC beforehand, so an expected start of
 * "cccc" means nothing was copied. Together the tests fix attempt counting up to ten, the optional
 * guard write that goes before a request, reads that continue until a reply is whole, and leftover
 * bytes on the line never being taken as a later reply.
 */
#include "comm/CUsbConnection.h"
#include "comm/CommandGuards.h"
#include "support/SerialLab.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

class UsbTransact : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SerialLab::SetConverters({{KT47_DESCRIPTION, KT47_USB_ID, SerialLab::ComPort(1)}});
        SerialLab::Prepare(1);
        // When this ASSERT fails the test body is skipped, and TearDown still closes the
        // connection.
        ASSERT_EQ(0, m_usb.Open(KT47_DESCRIPTION, SerialLab::PortText(1).c_str(), 115200, 8, 0, 0));
    }
    void TearDown() override { m_usb.Close(); }

    // Passes the request's own length; Transact writes the CRC into the request's last two bytes,
    // as the first test checks, so the vector cannot be const.
    int Transact(std::vector<BYTE>& request, DWORD dwReplyLength, BYTE byGuarded = 0)
    {
        return m_usb.Transact(static_cast<DWORD>(request.size()), dwReplyLength, request.data(), byGuarded);
    }

    // Shows whatever the last transaction left in the reply buffer, including bytes it never
    // wrote.
    std::string ReplyStart(size_t nLength) const { return Hex(m_usb.m_abyReply, nLength); }

    CUsbConnection m_usb;
};

std::string GuardFrame()
{
    // The guard write of GetCommandGuardWord to register 4004, with its CRC filled in, in the same
    // form as the logged "rx" frames it is compared with.
    std::vector<BYTE> frame = WriteRequest(4004, {GetCommandGuardWord()});
    AppendRtuCrc(frame.data(), static_cast<DWORD>(frame.size()));
    return Hex(frame);
}

TEST_F(UsbTransact, FillsTheCrcIntoTheLastTwoBytesAndWritesTheWholeFrame)
{
    // A read of 45 registers from 4016 (0x0FB0): the device's reply is 3 + 90 + 2 = 95 bytes, more
    // than the 85 asked for, and the call still succeeds.
    std::vector<BYTE> request = {0x01, 0x03, 0x0F, 0xB0, 0x00, 0x2D, 0x00, 0x00};

    ASSERT_EQ(0, Transact(request, 85));

    EXPECT_EQ("01030fb0002d8724", Hex(request));
    EXPECT_EQ(std::vector<std::string>{"01030fb0002d8724"}, SerialLab::Logged(1, "rx"));
    // Slave, function, 90 data bytes, then the MAC address of the device.
    EXPECT_EQ("01035a024b54000001", ReplyStart(9));
}

TEST_F(UsbTransact, RepliesAreJudgedByTheirFirstTwoBytesOnly)
{
    const struct {
        const char* pszFaults;
        int nResult;
        const char* pszReplyStart;
        size_t nFrames;
    } cases[] = {
        {"", 0, "0103020000", 1},
        {"1 exception 2", 0, "018302", 1},
        {"1 address 2", 0, "0203020000", 1},       // another slave, the same function code
        {"1 bad-crc", 0, "0103020000", 1},
        {"1 short 3", 0, "010302", 1},
        {"1 reply 0205aabbcc", 0, "0103020000", 2},  // refused, then the true reply
        {"10 reply 0205aabbcc", 1, "cccccccccc", 10},
        {"3 silence", 0, "0103020000", 4},
        {"10 silence", 1, "cccccccccc", 10},
    };
    // An exception reply, another slave address, a bad CRC and a 3-byte reply each end the call
    // with 0 after one frame; a reply of 02 05 is refused and the request is sent again; "3
    // silence" needs a fourth frame, and ten refusals or silences return 1 with the buffer left
    // untouched.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszFaults);
        SerialLab::Prepare(1, c.pszFaults);
        // Bytes the transaction does not write stay 0xCC and show as "cc".
        memset(m_usb.m_abyReply, 0xCC, sizeof m_usb.m_abyReply);
        std::vector<BYTE> request = ReadRequest(4070, 1);

        EXPECT_EQ(c.nResult, Transact(request, 7));

        // Two hex digits stand for one byte, hence the halved length.
        EXPECT_EQ(c.pszReplyStart, ReplyStart(strlen(c.pszReplyStart) / 2));
        EXPECT_EQ(c.nFrames, SerialLab::Logged(1, "rx").size());
    }
}

TEST_F(UsbTransact, GuardWriteAndRequestShareTenAttempts)
{
    const struct {
        int nGuardSilences;
        int nRequestSilences;
        int nResult;
        size_t nGuardFrames;
        size_t nRequestFrames;
    } cases[] = {
        {0, 0, 0, 1, 1},
        {3, 6, 0, 4, 7},
        {3, 7, 1, 4, 7},
        {10, 0, 1, 10, 0},
        {0, 10, 1, 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nGuardSilences << " guard and " << c.nRequestSilences
                                        << " request silences");
        // "@4004" aims the silences at the guard write and "@4005" at the request, so each write
        // can be made to fail on its own.
        SerialLab::Prepare(1, std::to_string(c.nGuardSilences) + " silence @4004\n" +
                                  std::to_string(c.nRequestSilences) + " silence @4005");
        std::vector<BYTE> restart = WriteRequest(4005, {1});

        // Silences from both writes count against one limit of ten: 3 guard and 6 request silences
        // leave the seventh request answered, while 3 and 7 use up all ten and fail with 7 request
        // frames.
        EXPECT_EQ(c.nResult, Transact(restart, 7, 1));

        std::vector<std::string> guards, requests;
        for (const std::string& strFrame : SerialLab::Logged(1, "rx"))
            (strFrame == GuardFrame() ? guards : requests).push_back(strFrame);
        EXPECT_EQ(c.nGuardFrames, guards.size());
        ASSERT_EQ(c.nRequestFrames, requests.size());
        if (!requests.empty()) {
            EXPECT_EQ(Hex(restart), requests.back());
        }
        // The device carries out the written 1 only when the request got through.
        EXPECT_EQ(c.nResult == 0 ? std::vector<std::string>{"1"} : std::vector<std::string>{},
                  SerialLab::Logged(1, "command"));
    }
}

// A guard reply that never comes whole is taken when the attempts run out,
// and leaves none for the request.
TEST_F(UsbTransact, AGuardReplyTakenOnTheLastAttemptLeavesNoneForTheRequest)
{
    // Nine silent guard attempts, then a 3-byte reply on the tenth: the guard counts as answered,
    // but no attempt is left, so the result is 1 and the request is never written.
    SerialLab::Prepare(1, "9 silence @4004\n1 short 3 @4004");
    std::vector<BYTE> restart = WriteRequest(4005, {1});

    EXPECT_EQ(1, Transact(restart, 7, 1));

    EXPECT_EQ(std::vector<std::string>(10, GuardFrame()), SerialLab::Logged(1, "rx"));
}

TEST_F(UsbTransact, TheGuardWriteGoesFirstAndOnlyWhenAsked)
{
    std::vector<BYTE> restart = WriteRequest(4005, {1});
    // A reply length of 200 is far more than the device sends, and the call still ends with 0.
    ASSERT_EQ(0, Transact(restart, 200, 1));
    EXPECT_EQ((std::vector<std::string>{GuardFrame(), Hex(restart)}), SerialLab::Logged(1, "rx"));

    SerialLab::Prepare(1);
    std::vector<BYTE> unguarded = WriteRequest(4005, {1});
    ASSERT_EQ(0, Transact(unguarded, 7, 0));
    EXPECT_EQ(std::vector<std::string>{Hex(unguarded)}, SerialLab::Logged(1, "rx"));
    // Transact still returns 0: the refusal is a reply whose function code is 0x10 plus 0x80.
    EXPECT_EQ("019003", ReplyStart(3)) << "the device refuses a command without its guard";
}

// The device sends the first bytes of its reply late in the read, the rest
// in the next: the transport reads on for them, without asking again, until
// the reply is whole by its own length or the reply length is read.
TEST_F(UsbTransact, AReplySplitAcrossTwoReadsIsReadOnUntilWhole)
{
    const struct {
        std::vector<BYTE> request;
        DWORD dwReplyLength;
        const char* pszFaults;
        DWORD dwWhole;
    } cases[] = {
        {ReadRequest(4016, 45), 95, "1 split 40 75", 95},
        {ReadRequest(4006, 7), 19, "1 split 8 75", 19},
        {ReadRequest(4070, 1), 200, "1 split 2 75", 7},             // no byte count in the first read
        {WriteRequest(4061, {1, 1, 1, 1}), 200, "1 split 1 75", 8},
        {WriteRequest(4061, {1, 1, 1, 1}), 7, "1 split 5 75", 7},   // the reply length is all one read takes
    };
    // Copied, so the CRC that Transact writes into the request leaves the case table as it was.
    for (auto c : cases) {
        SCOPED_TRACE(c.pszFaults + (" to " + Hex(c.request)));
        SerialLab::Prepare(1, c.pszFaults);

        ASSERT_EQ(0, Transact(c.request, c.dwReplyLength));

        std::string strSent;
        for (const std::string& strPart : SerialLab::Logged(1, "tx"))
            strSent += strPart;
        // The "tx" parts joined together are every byte the device sent; the reply buffer must
        // hold the first dwWhole of them, e.g. 7 for a one-register read, whose first part carried
        // only 01 03.
        EXPECT_EQ(strSent.substr(0, 2 * c.dwWhole), ReplyStart(c.dwWhole));
        // m_dwReplyReceived must count the whole reply, not just the bytes of the first read.
        EXPECT_EQ(c.dwWhole, m_usb.m_dwReplyReceived);
        EXPECT_EQ(1u, SerialLab::Logged(1, "rx").size()) << "the request is written once";
    }
}

TEST_F(UsbTransact, TheRestOfALongerReplyIsNotTakenForTheNextReply)
{
    const struct {
        const char* pszFaults;
        DWORD dwFirstReplyLength;
    } cases[] = {
        {"", 85},                 // 95-byte reply read as 85
        {"1 trailing 20", 7},     // extra bytes behind a complete reply
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszFaults);
        SerialLab::Prepare(1, c.pszFaults);
        std::vector<BYTE> first = ReadRequest(4016, 45);
        // The first reply is either longer than the 85 asked for or followed by 20 extra bytes, so
        // unread bytes remain on the line.
        ASSERT_EQ(0, Transact(first, c.dwFirstReplyLength));

        std::vector<BYTE> second = ReadRequest(4006, 1);
        ASSERT_EQ(0, Transact(second, 7));
        // Only the second request's own reply may appear here, not bytes left over from the first.
        EXPECT_EQ("0103020001", ReplyStart(5)) << "the slave address register";
        // Exactly two frames: the second request was not sent again because of the leftovers.
        EXPECT_EQ(2u, SerialLab::Logged(1, "rx").size());
    }
}

TEST_F(UsbTransact, NoBytesFromTheLineOverrunTheReplyOrOutlastTheAttempts)
{
    const struct {
        const char* pszFaults;
        DWORD dwReplyLength;
        int nResult;
        const char* pszReplyStart;
        size_t nFrames;
    } cases[] = {
        {"1 garbage 300", 256, 0, "0103020000", 2},
        {"10 garbage 300", 256, 1, "cccc", 10},
        {"10 garbage 1", 7, 1, "cccc", 10},
        {"1 trailing 400", 256, 0, "0103020000", 1},
        {"1 trailing 400", 1000, 0, "0103020000", 1},   // more than the reply holds is asked for
        {"1 reply 01", 7, 0, "0100", 1},                // one byte: nothing stale behind it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszFaults);
        SerialLab::Prepare(1, c.pszFaults);
        memset(m_usb.m_abyReply, 0xCC, sizeof m_usb.m_abyReply);
        const UsbHandle hDevice = m_usb.m_hDevice;
        std::vector<BYTE> request = ReadRequest(4070, 1);

        EXPECT_EQ(c.nResult, Transact(request, c.dwReplyLength));

        EXPECT_EQ(c.pszReplyStart, ReplyStart(strlen(c.pszReplyStart) / 2));
        EXPECT_EQ(c.nFrames, SerialLab::Logged(1, "rx").size());
        // The device handle stays the same: the connection gets rid of excess bytes without being
        // reopened.
        EXPECT_EQ(hDevice, m_usb.m_hDevice);
    }
}

TEST_F(UsbTransact, LateRepliesToEarlierRequestsAreNotTakenForTheirs)
{
    // Every reply comes 0.2 s late: each request is written again while its
    // reply is on the way, and those late replies arrive during the next ones.
    SerialLab::Prepare(1, "100 late 0.2");
    const struct {
        std::vector<BYTE> request;
        DWORD dwReplyLength;
        const char* pszReplyStart;
    } steps[] = {
        {ReadRequest(4070, 1), 7, "0103020000"},
        {ReadRequest(4016, 45), 95, "01035a024b54"},
        {WriteRequest(4061, {1, 1, 1, 1}), 8, "01100fdd0004"},
        {ReadRequest(4006, 7), 19, "01030e0001"},
    };
    for (auto step : steps) {
        SCOPED_TRACE(Hex(step.request));
        memset(m_usb.m_abyReply, 0xCC, sizeof m_usb.m_abyReply);

        // Each step's reply start shows its own function and byte count, such as 5a for 45
        // registers, never the late reply to the step before.
        ASSERT_EQ(0, Transact(step.request, step.dwReplyLength));

        EXPECT_EQ(step.pszReplyStart, ReplyStart(strlen(step.pszReplyStart) / 2));
    }
}

} // namespace
