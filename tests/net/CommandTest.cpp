/*
 * Drives CEthernetConnection's UDP device commands against one device run by LabControl and checks
 * what WaitCheckedReply and WaitCommandReply return. Each send builds a guarded command datagram.
 * Each wait judges the reply by its length, and the checked wait also looks inside it; an accepted
 * reply is copied into the device's table entry. Change IP also sets g_bUdpCommandSent, which
 * makes the next ConnectModbusTcp skip connecting. PromptRecorder collects the message ids the
 * code would show.
 */
#include "support/LabControl.h"
#include "support/PromptRecorder.h"
#include "comm/CEthernetConnection.h"
#include "comm/CommandGuards.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

// These are the wait results as the tests read them. The checked wait gives 1 when nothing arrives
// and 0 when stray datagrams use up its attempts, while the plain wait gives 0 on silence; 2 is a
// refused reply and 3 an accepted one.
enum { REPLY_NONE, REPLY_SILENT, REPLY_REFUSED, REPLY_ACCEPTED };

class Commands : public testing::Test
{
protected:
    // Each test starts with one fresh device, whose address fills slot 0 of the table, and a
    // device count of 1.
    void SetUp() override
    {
        m_lab.Reset(1);
        ASSERT_EQ(0, m_connection.CreateSearchSockets(UDP_SEARCH_PORT, FD_WRITE, SO_BROADCAST));
        m_dwDevice = m_lab.Address(0);
        m_connection.m_aDevices[0].dwIpAddress = m_dwDevice;
        m_connection.m_nDeviceCount = 1;
    }

    // Zeroing first leaves the unused password bytes zero; strncpy adds no terminator to a
    // password of PASSWORD_SIZE characters.
    DeviceCommandParams Params(const char* pszPassword = "admin")
    {
        DeviceCommandParams params;
        std::memset(&params, 0, sizeof params);
        const std::vector<BYTE> mac = m_lab.Mac(0);
        std::memcpy(params.abyMac, mac.data(), 6);
        std::strncpy(params.achPassword, pszPassword, PASSWORD_SIZE);
        return params;
    }

    ChangeIpParams ChangeIp(const char* pszPassword = "admin")
    {
        ChangeIpParams params;
        std::memset(&params, 0, sizeof params);
        const BYTE ip[] = {198, 19, 0, 10}, mask[] = {255, 255, 255, 0}, gateway[] = {198, 19, 0, 1};
        std::memcpy(params.abyIp, ip, 4);
        std::memcpy(params.abyMask, mask, 4);
        std::memcpy(params.abyGateway, gateway, 4);
        std::memcpy(params.abyMac, m_lab.Mac(0).data(), 6);
        // These are four ports, high byte first: 20, 21, 81 and 0x01F6, which is 1*256+246 = 502.
        const BYTE ports[] = {0, 20, 0, 21, 0, 81, 0x01, 0xF6};
        std::memcpy(params.abyFtpDataPort, ports, 8);
        std::strncpy(params.achPassword, pszPassword, PASSWORD_SIZE);
        return params;
    }

    void SendToProgram(const char* pszFrom, const std::string& strHex)
    {
        // Has LabControl send the hex bytes as one datagram to the program's port 2323 from the
        // given sender.
        m_lab.Send(std::string("send ") + pszFrom + " 198.18.0.1 2323 " + strHex);
    }

    LabControl m_lab;
    PromptRecorder m_prompts;
    CEthernetConnection m_connection;
    DWORD m_dwDevice = 0;
};

TEST_F(Commands, EachDeviceCommandIsTakenWithItsGuardAndUpdatesTheEntry)
{
    const struct { int (CEthernetConnection::*pSend)(DWORD, const DeviceCommandParams&); BYTE byOpcode; bool bChecked; } cases[] = {
        {&CEthernetConnection::SendRestartCommand, OPCODE_RESTART, true},
        {&CEthernetConnection::SendDefaultConfigCommand, OPCODE_DEFAULT_CONFIG, false},
        {&CEthernetConnection::SendDeleteArchiveCommand, OPCODE_DELETE_ARCHIVE, false},
    };
    for (const auto& c : cases) {
        m_lab.Reset(1);
        // The entry is zeroed so that the port check below proves the reply filled it in.
        std::memset(&m_connection.m_aDevices[0], 0, sizeof(DeviceEntry));
        const DeviceCommandParams params = Params();
        ASSERT_EQ(1, (m_connection.*c.pSend)(htonl(INADDR_BROADCAST), params));
        const int nReply = c.bChecked ? m_connection.WaitCheckedReply(0, m_dwDevice)
                                      : m_connection.WaitCommandReply(0, m_dwDevice);
        EXPECT_EQ(REPLY_ACCEPTED, nReply) << int(c.byOpcode);
        BYTE abyGuard[4];
        GetOpcodeGuard(c.byOpcode, abyGuard);
        const DeviceCommand command = BuildDeviceCommand(c.byOpcode, abyGuard, params);
        // The device must have received exactly the datagram BuildDeviceCommand makes from the
        // opcode, its guard and the params, and it must list that opcode as taken.
        EXPECT_EQ(Hex(&command, sizeof command), m_lab.Send("lastdatagram"));
        char achOpcode[3];
        std::snprintf(achOpcode, sizeof achOpcode, "%02X", c.byOpcode);
        EXPECT_EQ(achOpcode, m_lab.Send("udpcommands 0"));
        EXPECT_EQ(m_dwDevice, m_connection.m_aDevices[0].dwIpAddress);
        EXPECT_EQ(502, CCommonWnds::MakeWord(m_connection.m_aDevices[0].abyModbusPort[0],
                                             m_connection.m_aDevices[0].abyModbusPort[1]));
    }
    EXPECT_TRUE(m_prompts.Ids().empty());
}

TEST_F(Commands, AWrongPasswordOrGuardIsRefused)
{
    ASSERT_EQ(1, m_connection.SendRestartCommand(htonl(INADDR_BROADCAST), Params("wrong")));
    EXPECT_EQ(REPLY_REFUSED, m_connection.WaitCheckedReply(0, m_dwDevice));
    // After the device's guard for FD changes, the delete archive is refused and the device lists
    // no taken command.
    m_lab.Send("guard FD 00000000");
    ASSERT_EQ(1, m_connection.SendDeleteArchiveCommand(htonl(INADDR_BROADCAST), Params()));
    EXPECT_EQ(REPLY_REFUSED, m_connection.WaitCommandReply(0, m_dwDevice));
    EXPECT_EQ("", m_lab.Send("udpcommands 0"));
    EXPECT_TRUE(m_prompts.Ids().empty());
}

TEST_F(Commands, ChangeIpIsTakenAndTurnsTheNextConnectIntoANonConnect)
{
    ASSERT_EQ(1, m_connection.SendChangeIpCommand(0, ChangeIp()));
    // The flag is set by the send itself, before any reply arrives.
    EXPECT_EQ(1, g_bUdpCommandSent.load());
    EXPECT_EQ(REPLY_ACCEPTED, m_connection.WaitCheckedReply(0, m_dwDevice));
    EXPECT_EQ(CString("255.255.255.0"), FormatCarriedAddress(m_connection.m_aDevices[0].abyMask));
    EXPECT_EQ(81, CCommonWnds::MakeWord(m_connection.m_aDevices[0].abyWebPort[0], m_connection.m_aDevices[0].abyWebPort[1]));
    // The device's word 4029 now holds 81, the same web port the entry took from the reply.
    EXPECT_EQ("81", m_lab.Send("word 0 4029"));

    CEthernetConnection page;
    // The flag is global, so a second connection object sees it. ConnectModbusTcp clears it with
    // error state 0 but opens nothing, so the request that follows ends in error state 2 and the
    // device logs no TCP traffic.
    g_bUdpCommandSent = 1;
    page.ConnectModbusTcp(502, m_dwDevice);
    EXPECT_EQ(0, g_bUdpCommandSent.load());
    EXPECT_EQ(0, page.m_nErrorState);
    page.SendModbusRequest(502, m_dwDevice, 3, 1, 0, 12, RegisterRange{4016, 45}, nullptr);
    EXPECT_EQ(2, page.m_nErrorState);
    EXPECT_EQ("", m_lab.Send("tcplog 0"));
}

TEST_F(Commands, AChangeIpThatCannotBeSentStillSetsTheFlag)
{
    m_connection.Close();
    g_bUdpCommandSent = 0;
    // With the sockets closed the send returns 0 and shows IDS_FAILED_TO_CONNECT, yet the flag is
    // still set.
    EXPECT_EQ(0, m_connection.SendChangeIpCommand(0, ChangeIp()));
    EXPECT_EQ(1, g_bUdpCommandSent.load());
    EXPECT_EQ(std::vector<UINT>{IDS_FAILED_TO_CONNECT}, m_prompts.Ids());
    // Cleared so that the global does not carry over into later tests.
    g_bUdpCommandSent = 0;
}

TEST_F(Commands, CheckedWaitCountsAttemptsAgainstTheDeviceTable)
{
    // (devices in the table, datagrams from another sender before the reply, result)
    const struct { int nDevices, nStrays, nResult; } cases[] = {
        {1, 1, REPLY_ACCEPTED}, {1, 2, REPLY_NONE}, {4, 4, REPLY_ACCEPTED}, {4, 5, REPLY_NONE}, {9, 5, REPLY_NONE},
    };
    for (const auto& c : cases) {
        m_lab.Reset(1);
        // The reply is held back 0.3 seconds so the strays arrive first. With 1 or 4 table entries
        // the wait survives as many strays as there are entries but not one more, and 9 entries
        // with 5 strays also end with no reply.
        m_lab.Fault(0, "delay 0.3");
        m_connection.m_nDeviceCount = c.nDevices;
        // Sent to the device's own address: a broadcast would come back to
        // the program as one more datagram from another sender.
        ASSERT_EQ(1, m_connection.SendRestartCommand(m_dwDevice, Params()));
        for (int i = 0; i < c.nStrays; ++i)
            SendToProgram(LabControl::StrayAddress(), "f0");
        EXPECT_EQ(c.nResult, m_connection.WaitCheckedReply(0, m_dwDevice)) << c.nDevices << " " << c.nStrays;
        // Closing and reopening the sockets discards datagrams left over from this case.
        m_connection.Close();
        ASSERT_EQ(0, m_connection.CreateSearchSockets(UDP_SEARCH_PORT, FD_WRITE, SO_BROADCAST));
    }
}

TEST_F(Commands, FaultsOfTheDevicesReplyDecideTheResult)
{
    // (device fault, checked wait, result)
    const struct { const char* pszFault; bool bChecked; int nResult; } cases[] = {
        {"badcrc", true, REPLY_REFUSED},          {"badcrc", false, REPLY_ACCEPTED},
        {"length 83", true, REPLY_REFUSED},       {"length 85", false, REPLY_REFUSED},
        {"refuse", true, REPLY_REFUSED},          {"refuse", false, REPLY_REFUSED},
        {"sender 198.18.0.3", true, REPLY_SILENT}, {"duplicate", true, REPLY_ACCEPTED},
    };
    // The length faults show that both waits judge replies against 84 bytes, while a bad CRC is
    // refused only by the checked wait. A reply from another sender counts as silence, and a
    // duplicate does not spoil the first reply.
    for (const auto& c : cases) {
        m_lab.Reset(1);
        m_lab.Fault(0, c.pszFault);
        m_connection.m_nDeviceCount = 1;
        // To the device's own address, so that no echo of a broadcast takes part.
        ASSERT_EQ(1, m_connection.SendDeleteArchiveCommand(m_dwDevice, Params()));
        EXPECT_EQ(c.nResult, c.bChecked ? m_connection.WaitCheckedReply(0, m_dwDevice)
                                        : m_connection.WaitCommandReply(0, m_dwDevice))
            << c.pszFault << (c.bChecked ? " checked" : "");
        m_connection.Close();
        ASSERT_EQ(0, m_connection.CreateSearchSockets(UDP_SEARCH_PORT, FD_WRITE, SO_BROADCAST));
    }
    EXPECT_TRUE(m_prompts.Ids().empty());
}

TEST_F(Commands, SilenceIsOneForTheCheckedWaitAndZeroForTheOther)
{
    m_lab.Fault(0, "drop");
    ASSERT_EQ(1, m_connection.SendRestartCommand(htonl(INADDR_BROADCAST), Params()));
    EXPECT_EQ(REPLY_SILENT, m_connection.WaitCheckedReply(0, m_dwDevice));
    ASSERT_EQ(1, m_connection.SendDeleteArchiveCommand(htonl(INADDR_BROADCAST), Params()));
    EXPECT_EQ(REPLY_NONE, m_connection.WaitCommandReply(0, m_dwDevice));
    EXPECT_TRUE(m_prompts.Ids().empty());
}

TEST_F(Commands, RepliesAreJudgedByLengthAndOnlyTheCheckedWaitLooksInside)
{
    // An all-zero 84-byte reply passes the plain wait but fails the checked one; the two marked
    // bytes later show which reply offsets reach which entry fields.
    BYTE abyReply[300] = {};
    abyReply[37] = 0x12;
    abyReply[44] = 0x34;
    // (bytes, checked wait, result, message)
    const struct { std::string strHex; bool bChecked; int nResult; UINT nShown; } cases[] = {
        {Hex(abyReply, 84), false, REPLY_ACCEPTED, 0},
        {Hex(abyReply, 84), true, REPLY_REFUSED, 0},
        {"f0", true, REPLY_REFUSED, 0},
        {"f1", false, REPLY_REFUSED, 0},
        {Hex(abyReply, 83), true, REPLY_REFUSED, 0},
        {Hex(abyReply, 300), false, REPLY_REFUSED, 0},
        {"", true, REPLY_REFUSED, IDS_FAILED_TO_CONNECT},
    };
    for (const auto& c : cases) {
        // Each case gets its own recorder so its prompts are checked alone; only the empty
        // datagram shows IDS_FAILED_TO_CONNECT.
        PromptRecorder prompts;
        std::memset(&m_connection.m_aDevices[0], 0, sizeof(DeviceEntry));
        SendToProgram("198.19.0.10", c.strHex);
        EXPECT_EQ(c.nResult, c.bChecked ? m_connection.WaitCheckedReply(0, m_dwDevice)
                                        : m_connection.WaitCommandReply(0, m_dwDevice))
            << c.strHex.size() / 2 << " bytes";
        EXPECT_EQ(c.nShown ? std::vector<UINT>{c.nShown} : std::vector<UINT>{}, prompts.Ids());
    }
    SendToProgram("198.19.0.10", Hex(abyReply, 84));
    ASSERT_EQ(REPLY_ACCEPTED, m_connection.WaitCommandReply(0, m_dwDevice));
    // Reply byte 37 lands in abyFtpDataPort[0] and byte 44 in abyModbusPort[1].
    EXPECT_EQ(0x12, m_connection.m_aDevices[0].abyFtpDataPort[0]);
    EXPECT_EQ(0x34, m_connection.m_aDevices[0].abyModbusPort[1]);
}

} // namespace
