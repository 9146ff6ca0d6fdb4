/*
 * Drives the program's Modbus TCP client against one lab device and checks the bytes it sends and
 * what it leaves in its receive buffer. Each test goes through the fixture: SetUp resets the lab,
 * Connect opens the connection, and Read and Write give the register helpers the fixture's running
 * transaction number, so each exchange gets the next one. The lab plays the device and also
 * records what happened: Fault sets up a misbehaviour, and Send asks for its request log, stored
 * values and write times. m_nErrorState and the recorded prompts show how each failure was
 * reported.
 */
#include "support/LabControl.h"
#include "support/PromptRecorder.h"
#include "comm/CEthernetConnection.h"
#include "comm/CommandGuards.h"
#include "comm/ModbusTcpExchange.h"
#include "comm/RegisterMap.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cstring>
#include <sstream>

namespace {

constexpr int PORT = 502;

class ModbusTcp : public testing::Test
{
protected:
    void SetUp() override
    {
        // One lab device; Address(0) is the address every test connects to.
        m_lab.Reset(1);
        m_dwDevice = m_lab.Address(0);
        // A global flag, so it is cleared here and no earlier test's value carries into this one.
        g_bUdpCommandSent = 0;
    }

    void Connect()
    {
        m_connection.ConnectModbusTcp(PORT, m_dwDevice);
        // Aborts only the calling test body, so each test that needs the connection calls Connect
        // first.
        ASSERT_EQ(0, m_connection.m_nErrorState);
    }

    void Read(int nFirst, int nCount)
    {
        // Post-increment: the transaction number is used, then advanced, so the first request
        // carries 7.
        ReadRegistersOverTcp(m_connection, PORT, m_dwDevice, m_nTransaction++, 0, nFirst, nCount);
    }

    void Write(int nRegister, int nValue)
    {
        // Seven bytes are enough for one register: five header bytes plus one two-byte value.
        BYTE abyBlock[7];
        MakeRegisterWriteBlock(nRegister, nValue, abyBlock);
        WriteRegistersOverTcp(m_connection, PORT, m_dwDevice, m_nTransaction++, 0, abyBlock);
    }

    std::string Requests() { return m_lab.Send("tcplog 0"); }

    // The writes of the save register that reached device 0, taken or not.
    size_t SaveRegisterRequests()
    {
        const std::string strRequests = Requests();
        size_t nCount = 0;
        // The search resumes one byte past each hit, so every occurrence in the log is counted.
        for (size_t n = strRequests.find("ff100fe6"); n != std::string::npos; n = strRequests.find("ff100fe6", n + 1))
            ++nCount;
        return nCount;
    }

    // When device 0 took each write of the save register, in seconds.
    std::vector<double> SaveWriteTimes()
    {
        std::vector<double> times;
        std::istringstream writes(m_lab.Send("writes 0"));
        std::string strWrite;
        while (writes >> strWrite)
            if (strWrite.compare(0, 5, "4070:") == 0)
                times.push_back(std::stod(strWrite.substr(strWrite.find('@') + 1)));
        return times;
    }

    LabControl m_lab;
    PromptRecorder m_prompts;
    CEthernetConnection m_connection;
    DWORD m_dwDevice = 0;
    // Starts at 7, which is why the first expected request below begins with 0007.
    int m_nTransaction = 7;
};

TEST_F(ModbusTcp, ReadsTheNetworkBlockWithTheExactRequest)
{
    Connect();
    Read(REG_NETWORK_SETTINGS, REG_NETWORK_SETTINGS_COUNT);
    ASSERT_EQ(0, m_connection.m_nErrorState);
    EXPECT_EQ("000700000006ff030fb0002d", Requests());
    const BYTE* r = m_connection.m_abyReceive;
    EXPECT_EQ(3, r[7]);
    // The byte count is two bytes per register: 45 registers requested give 90.
    EXPECT_EQ(90, r[8]);
    // Bytes 15 to 18, that is 198, 19, 0, 10, are registers 4019 and 4020, which
    // ResponseWordAndDword reads back as one dword.
    EXPECT_EQ((std::vector<BYTE>{0x02, 0x4B, 0x54, 0x00, 0x00, 0x00, 198, 19, 0, 10}), std::vector<BYTE>(r + 9, r + 19));
    EXPECT_EQ(0, std::memcmp(r + 59, "KT47-000", 8));
    // The header (7 bytes) plus the function code and byte count (2 bytes) plus 90 data bytes end
    // at byte 98, so every byte from 99 on must be zero.
    for (int i = 99; i < RECEIVE_BUFFER_SIZE; ++i)
        ASSERT_EQ(0, r[i]) << "byte " << i;
    m_connection.Close();
}

TEST_F(ModbusTcp, AShortResponseLeavesZerosBehindIt)
{
    Connect();
    // The buffer is filled with 0xCC first, so any byte the read does not clear stays visible.
    std::memset(m_connection.m_abyReceive, 0xCC, RECEIVE_BUFFER_SIZE);
    Read(REG_TCP_SLAVE_SETTINGS + 1, 1);
    ASSERT_EQ(0, m_connection.m_nErrorState);
    // The one register is big-endian: 502 arrives as 1 and 246, and 1*256+246 = 502.
    EXPECT_EQ(PORT, m_connection.m_abyReceive[9] * 256 + m_connection.m_abyReceive[10]);
    for (int i = 11; i < RECEIVE_BUFFER_SIZE; ++i)
        ASSERT_EQ(0, m_connection.m_abyReceive[i]) << "byte " << i;
}

TEST_F(ModbusTcp, AResponseInManySegmentsIsTakenWhole)
{
    m_lab.Fault(0, "split");
    Connect();
    Read(REG_NETWORK_SETTINGS, REG_NETWORK_SETTINGS_COUNT);
    ASSERT_EQ(0, m_connection.m_nErrorState);
    EXPECT_EQ(90, m_connection.m_abyReceive[8]);
    EXPECT_EQ(0, std::memcmp(m_connection.m_abyReceive + 59, "KT47-000", 8));
    // The next exchange on the same connection gets its own response.
    Read(REG_TCP_SLAVE_SETTINGS, REG_TCP_SLAVE_SETTINGS_COUNT);
    ASSERT_EQ(0, m_connection.m_nErrorState);
    // Four registers give a byte count of 8; byte 1 is the low byte of the second read's
    // transaction, 8.
    EXPECT_EQ(8, m_connection.m_abyReceive[8]);
    EXPECT_EQ(8, m_connection.m_abyReceive[1]);
}

TEST_F(ModbusTcp, AResponseOfAnySizeStaysInsideTheBufferAndIsReadToItsEnd)
{
    // The sizes reach either side of 256 and go well beyond that; the connection is reopened for
    // each size.
    for (int nSize : {9, 256, 257, 600, 4000}) {
        m_lab.Reset(1);
        m_lab.Fault(0, "oversize " + std::to_string(nSize));
        Connect();
        for (int i = 0; i < 2; ++i) {
            const int nTransaction = m_nTransaction;
            Read(REG_SERIAL_SETTINGS, REG_SERIAL_SETTINGS_COUNT);
            ASSERT_EQ(0, m_connection.m_nErrorState) << nSize;
            // The second response is the second request's, not the rest of the first.
            EXPECT_EQ(nTransaction, m_connection.m_abyReceive[1]) << nSize;
            // The length field counts the bytes after the first six header bytes, so a 9-byte
            // response carries 3.
            EXPECT_EQ(nSize - 6, m_connection.m_abyReceive[4] * 256 + m_connection.m_abyReceive[5]) << nSize;
        }
        m_connection.Close();
    }
}

TEST_F(ModbusTcp, AResetConnectionIsNoResponseAndBlocksLaterRequests)
{
    m_lab.Fault(0, "reset");
    Connect();
    Read(REG_SAVE, 1);
    // The value 3 means no response; the later write must not even be sent, so the request log
    // stays unchanged.
    EXPECT_EQ(3, m_connection.m_nErrorState);
    const std::string strBefore = Requests();
    Write(REG_SAVE, 1);
    EXPECT_EQ(3, m_connection.m_nErrorState);
    EXPECT_EQ(strBefore, Requests());
}

TEST_F(ModbusTcp, SilenceIsNoResponseAfterTenSeconds)
{
    m_lab.Fault(0, "tcpsilent");
    Connect();
    const auto tStart = std::chrono::steady_clock::now();
    Read(REG_SAVE, 1);
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
    EXPECT_EQ(3, m_connection.m_nErrorState);
    // The no-response limit is ten seconds; the bounds allow 0.1 s early and one second late.
    EXPECT_GE(dSeconds, 9.9);
    EXPECT_LT(dSeconds, 11.0);
}

TEST_F(ModbusTcp, ConnectWithoutAddressOrToNoDeviceFails)
{
    const auto tStart = std::chrono::steady_clock::now();
    m_connection.ConnectModbusTcp(PORT, 0);
    // With address 0 the call gives up at once, without trying to connect.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count(), 0.5);
    EXPECT_EQ(1, m_connection.m_nErrorState);
    m_connection.ConnectModbusTcp(PORT, inet_addr(LabControl::RefusingAddress()));
    EXPECT_EQ(1, m_connection.m_nErrorState);
    std::memset(m_connection.m_abyReceive, 0xCC, RECEIVE_BUFFER_SIZE);
    m_connection.SendModbusRequest(PORT, m_dwDevice, 3, 1, 0, 12, RegisterRange{4016, 45}, nullptr);
    m_connection.ReceiveModbusResponse();
    EXPECT_EQ(1, m_connection.m_nErrorState);
    // Without a connection, send and receive leave the buffer untouched and show no prompt.
    EXPECT_EQ(0xCC, m_connection.m_abyReceive[0]);
    EXPECT_TRUE(m_prompts.Ids().empty());
}

TEST_F(ModbusTcp, SaveStoresTheConfiguration)
{
    Connect();
    BYTE abyName[8] = {'L', 'A', 'B'};
    // The five header bytes plus 8 data bytes hold the four registers named in the call.
    BYTE abyBlock[5 + 8];
    MakeWriteBlock(4041, 4, abyName, abyBlock);
    EXPECT_TRUE(WriteRegistersOverTcp(m_connection, PORT, m_dwDevice, m_nTransaction++, 0, abyBlock));
    EXPECT_EQ(TCP_STORE_SAVED, StoreOverTcp(m_connection, PORT, m_dwDevice, m_nTransaction, 0,
                                            STORE_WAIT_SERIAL_PAGE_MS));
    ASSERT_EQ(0, m_connection.m_nErrorState);
    // The store's two writes used transactions 8 and 9, and the counter is left at the last one
    // used, which matches the leading 0009 of the final request.
    EXPECT_EQ(9, m_nTransaction);
    EXPECT_TRUE(m_prompts.Ids().empty());
    EXPECT_EQ("1", m_lab.Send("stored 0"));
    EXPECT_EQ("2", m_lab.Send("word 0 4070"));
    // The first register of the name holds 'L' in its high byte and 'A' in its low byte.
    EXPECT_EQ(std::to_string('L' * 256 + 'A'), m_lab.Send("word 0 4041"));
    const std::string strRequests = Requests();
    EXPECT_EQ("000900000009ff100fe60001020002", strRequests.substr(strRequests.size() - 30));
    // The device saw the two writes of the save register at least the wait apart.
    const std::vector<double> times = SaveWriteTimes();
    ASSERT_EQ(2u, times.size());
    // The 10 ms slack absorbs rounding in the lab's timestamps.
    EXPECT_GE(times[1] - times[0], STORE_WAIT_SERIAL_PAGE_MS / 1000.0 - 0.01);
}

// The write of 2 follows only a write of 1 that the device carried out: a
// device that did not start to store has stored nothing.
TEST_F(ModbusTcp, ARefusedWriteOfTheSaveRegisterIsShownAndEndsTheStore)
{
    const struct {
        const char* pszFault;
        UINT nText;
    } cases[] = {
        {"exception 4 4070", IDS_SLAVE_DEVICE_FAILURE},
        // Busy once: the write of 1 alone is refused, a write of 2 would be taken.
        {"refusewrite 6 4070", IDS_SLAVE_DEVICE_BUSY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszFault);
        m_lab.Reset(1);
        m_prompts.Clear();
        m_lab.Fault(0, c.pszFault);
        Connect();
        // A wait of 0 is enough here, because the store has to stop after the first write anyway.
        EXPECT_EQ(TCP_STORE_REFUSED, StoreOverTcp(m_connection, PORT, m_dwDevice, m_nTransaction, 0, 0));
        ASSERT_EQ(0, m_connection.m_nErrorState);
        // 0x90 is function 16 with the exception bit set, which is the device's refusal.
        EXPECT_EQ(0x90, m_connection.m_abyReceive[7]);
        EXPECT_EQ(std::vector<UINT>{c.nText}, m_prompts.Ids());
        EXPECT_EQ(1u, SaveRegisterRequests()) << "no write of 2";
        EXPECT_EQ("0", m_lab.Send("stored 0"));
        m_connection.Close();
    }
}

// A failed exchange leaves the previous reply in the buffer: an answered
// write before it must not pass for the store's own reply.
TEST_F(ModbusTcp, AStoreThatLosesItsConnectionIsLost)
{
    const struct {
        const char* pszCase;
        int nBlocksBefore;
        int nAnswered;
        size_t nSaveRequests;
    } cases[] = {
        {"write of 1 answered, write of 2 unanswered", 0, 1, 2},
        {"a block answered, write of 1 unanswered", 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        m_lab.Reset(1);
        // The lab resets the connection after it has answered this many requests.
        m_lab.Fault(0, "resetafter " + std::to_string(c.nAnswered));
        Connect();
        for (int i = 0; i < c.nBlocksBefore; ++i)
            Write(4029, 80);
        EXPECT_EQ(TCP_STORE_LOST, StoreOverTcp(m_connection, PORT, m_dwDevice, m_nTransaction, 0, 0));
        EXPECT_EQ(3, m_connection.m_nErrorState);
        // Function code 16 belongs to the last write that was answered, not to the store.
        EXPECT_EQ(16, m_connection.m_abyReceive[7]) << "an earlier write's reply stays behind";
        EXPECT_EQ(c.nSaveRequests, SaveRegisterRequests());
        EXPECT_TRUE(m_prompts.Ids().empty());
        m_connection.Close();
    }
}

TEST_F(ModbusTcp, AnExchangeSucceedsOnlyOnAReplyThatCarriesItOut)
{
    Connect();
    EXPECT_TRUE(ReadRegistersOverTcp(m_connection, PORT, m_dwDevice, m_nTransaction++, 0, REG_SERIAL_SETTINGS,
                                     REG_SERIAL_SETTINGS_COUNT));
    // Register 4100 lies outside the map, so the device refuses the read and the call returns
    // false.
    EXPECT_FALSE(ReadRegistersOverTcp(m_connection, PORT, m_dwDevice, m_nTransaction++, 0, 4100, 1));
    BYTE abyBlock[7];
    MakeRegisterWriteBlock(4029, 8080, abyBlock);
    EXPECT_TRUE(WriteRegistersOverTcp(m_connection, PORT, m_dwDevice, m_nTransaction++, 0, abyBlock));
    // Sending the "fault" command directly has the same effect as m_lab.Fault.
    m_lab.Send("fault 0 exception 4 4029");
    EXPECT_FALSE(WriteRegistersOverTcp(m_connection, PORT, m_dwDevice, m_nTransaction++, 0, abyBlock));
    // An exception reply is still a reply, so the error state stays 0 even though the write
    // failed.
    EXPECT_EQ(0, m_connection.m_nErrorState);
    EXPECT_TRUE(m_prompts.Ids().empty()) << "the page decides what to show";
}

// The device's length field and the bytes that came both decide: a response
// that ends before the registers asked for is no read, whatever its byte count says.
TEST_F(ModbusTcp, AReadResponseShortOfItsRegistersIsNoRead)
{
    for (int nSize : {20, 22}) {
        m_lab.Reset(1);
        m_lab.Fault(0, "oversize " + std::to_string(nSize));
        Connect();
        EXPECT_EQ(TCP_READ_INCOMPLETE, ReadBlockOverTcp(m_connection, PORT, m_dwDevice, m_nTransaction++, 0,
                                                        REG_SERIAL_SETTINGS, REG_SERIAL_SETTINGS_COUNT))
            << nSize;
        EXPECT_EQ(0, m_connection.m_nErrorState);
        // Seven registers need 14 bytes; 9 header bytes plus 14 make 23, which is the first size
        // that is taken.
        EXPECT_EQ(14, m_connection.m_abyReceive[8]) << "the byte count claims them all";
        m_connection.Close();
    }
    m_lab.Reset(1);
    m_lab.Fault(0, "oversize 23");
    Connect();
    EXPECT_EQ(TCP_READ_TAKEN, ReadBlockOverTcp(m_connection, PORT, m_dwDevice, m_nTransaction++, 0,
                                               REG_SERIAL_SETTINGS, REG_SERIAL_SETTINGS_COUNT));
    EXPECT_TRUE(m_prompts.Ids().empty());
}

TEST_F(ModbusTcp, ACommandNeedsTheGuardWordRightBeforeIt)
{
    Connect();
    SendCommandOverTcp(m_connection, PORT, m_dwDevice, m_nTransaction, 0, COMMAND_RESTART);
    // Starting from 7, the guard word and the command each used one transaction.
    EXPECT_EQ(9, m_nTransaction);
    EXPECT_EQ("1", m_lab.Send("commands 0"));
    // A device that expects another guard word refuses the code.
    m_lab.Send("guardword 1234");
    SendCommandOverTcp(m_connection, PORT, m_dwDevice, m_nTransaction, 0, COMMAND_DELETE_ARCHIVE);
    EXPECT_EQ(0x90, m_connection.m_abyReceive[7]);
    // The refused code is not counted, so the count stays at 1.
    EXPECT_EQ("1", m_lab.Send("commands 0"));
}

TEST_F(ModbusTcp, ResponseWordAndDword)
{
    Connect();
    EXPECT_EQ(PORT, m_connection.GetResponseWord(RegisterRange{REG_TCP_SLAVE_SETTINGS + 1, 1}, 1, m_dwDevice));
    // Registers 4019 and 4020 put together high word first: 198,19 and 0,10 give 0xC613000A.
    EXPECT_EQ(static_cast<int>(0xC613000A), m_connection.GetResponseDword(RegisterRange{4019, 2}, 2, m_dwDevice));
    // A refused read returns 0xFFFF and shows the illegal-address prompt.
    EXPECT_EQ(0xFFFF, m_connection.GetResponseWord(RegisterRange{4100, 1}, 3, m_dwDevice));
    EXPECT_EQ(std::vector<UINT>{IDS_ILLEGAL_ADDRESS}, m_prompts.Ids());
}

} // namespace
