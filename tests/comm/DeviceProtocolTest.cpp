/*
 * Checks the device messages that DeviceProtocol builds and reads: the search request, the
 * change-IP and device commands, answer recognition, filling and updating a DeviceEntry, the reply
 * check and address printing. Messages are compared through their raw bytes. CRCs are recomputed
 * with Crc16Step over the first 82 bytes, so each message's stored CRC byte order is pinned down.
 */
#include "comm/CCommonWnds.h"
#include "comm/DeviceProtocol.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

std::vector<BYTE> Bytes(const void* p, size_t n)
{
    const BYTE* b = static_cast<const BYTE*>(p);
    return std::vector<BYTE>(b, b + n);
}

// The Modbus CRC starting from 0xFFFF; bits 8 to 15 hold its high byte.
unsigned Crc(const BYTE* p, int n)
{
    unsigned crc = 0xFFFF;
    for (int i = 0; i < n; ++i)
        crc = CCommonWnds::Crc16Step(crc, p[i]);
    return crc;
}

// Zeroed first so unset bytes compare as zero; the address octets all differ, so any reversal
// shows.
ChangeIpParams SampleChangeIp()
{
    ChangeIpParams p;
    std::memset(&p, 0, sizeof p);
    p.byRestart = 1;
    p.byDhcp = 0;
    const BYTE ip[] = {192, 168, 1, 20}, gateway[] = {192, 168, 1, 1}, mask[] = {255, 255, 255, 0};
    const BYTE mac[] = {0x02, 0x4B, 0x54, 0x00, 0x00, 0x07};
    std::memcpy(p.abyIp, ip, 4);
    std::memcpy(p.abyGateway, gateway, 4);
    std::memcpy(p.abyMask, mask, 4);
    std::memcpy(p.abyMac, mac, 6);
    const BYTE ports[] = {0x00, 0x14, 0x00, 0x15, 0x00, 0x50, 0x01, 0xF6};
    std::memcpy(p.abyFtpDataPort, ports, 8);
    std::memcpy(p.achPassword, "admin", 5);
    return p;
}

TEST(SearchRequest, IsTheSixKnownBytes)
{
    const SearchRequest request = BuildSearchRequest();
    EXPECT_EQ((std::vector<BYTE>{0xFF, 0x06, 0x02, 0xFB, 0x90, 0xD2}), Bytes(&request, sizeof request));
}

TEST(ChangeIpCommand, CarriesAddressesLastOctetFirstAndTheCrcHighFirst)
{
    const ChangeIpParams params = SampleChangeIp();
    const ChangeIpCommand command = BuildChangeIpCommand(params);
    const std::vector<BYTE> b = Bytes(&command, sizeof command);
    ASSERT_EQ(84u, b.size());
    // Head 0xFE, 0x54 (84, the message length) and 0x03, then byRestart 1 and byDhcp 0 from the
    // sample.
    EXPECT_EQ((std::vector<BYTE>{0xFE, 0x54, 0x03, 1, 0}), std::vector<BYTE>(b.begin(), b.begin() + 5));
    EXPECT_EQ((std::vector<BYTE>{20, 1, 168, 192}), std::vector<BYTE>(b.begin() + 5, b.begin() + 9));
    EXPECT_EQ((std::vector<BYTE>{0x02, 0x4B, 0x54, 0x00, 0x00, 0x07}), std::vector<BYTE>(b.begin() + 9, b.begin() + 15));
    EXPECT_EQ((std::vector<BYTE>{1, 1, 168, 192}), std::vector<BYTE>(b.begin() + 15, b.begin() + 19));
    EXPECT_EQ((std::vector<BYTE>{0, 255, 255, 255}), std::vector<BYTE>(b.begin() + 19, b.begin() + 23));
    EXPECT_EQ(Bytes(params.abyFtpDataPort, 8), std::vector<BYTE>(b.begin() + 37, b.begin() + 45));
    EXPECT_EQ(0, std::memcmp(&b[50], "admin\0\0\0\0\0\0\0\0\0\0", 15));
    for (int i : {23, 30, 36, 45, 49, 65, 81})
        EXPECT_EQ(0, b[i]) << "byte " << i;
    // Over bytes 0 to 81, stored high byte first, the opposite of DeviceCommand.
    const unsigned crc = Crc(b.data(), 82);
    EXPECT_EQ(crc >> 8, b[82]);
    EXPECT_EQ(crc & 0xFF, b[83]);
}

TEST(DeviceCommand, CarriesOpcodeGuardMacPasswordAndTheCrcLowFirst)
{
    DeviceCommandParams params;
    std::memset(&params, 0, sizeof params);
    const BYTE mac[] = {0x02, 0x4B, 0x54, 0x00, 0x01, 0x2B};
    std::memcpy(params.abyMac, mac, 6);
    std::memcpy(params.achPassword, "secret", 6);
    const BYTE guard[] = {0x11, 0x22, 0x33, 0x44};
    for (BYTE opcode : {OPCODE_RESTART, OPCODE_DEFAULT_CONFIG, OPCODE_DELETE_ARCHIVE}) {
        const DeviceCommand command = BuildDeviceCommand(opcode, guard, params);
        const std::vector<BYTE> b = Bytes(&command, sizeof command);
        EXPECT_EQ(opcode, b[0]);
        EXPECT_EQ(Bytes(guard, 4), std::vector<BYTE>(b.begin() + 1, b.begin() + 5));
        EXPECT_EQ(Bytes(mac, 6), std::vector<BYTE>(b.begin() + 5, b.begin() + 11));
        EXPECT_EQ(0, std::memcmp(&b[50], "secret\0\0\0\0\0\0\0\0\0", 15));
        // All bytes after the MAC up to the password, and after the password up to the CRC, are
        // zero.
        for (int i = 11; i < 50; ++i)
            ASSERT_EQ(0, b[i]) << "byte " << i;
        for (int i = 65; i < 82; ++i)
            ASSERT_EQ(0, b[i]) << "byte " << i;
        const unsigned crc = Crc(b.data(), 82);
        EXPECT_EQ(crc & 0xFF, b[82]);
        EXPECT_EQ(crc >> 8, b[83]);
    }
}

TEST(DeviceAnswer, IsRecognisedByLengthAndItsFirstThreeBytes)
{
    // An answer is exactly 84 bytes beginning 0xFE, then a second byte of at least 0x54, then
    // 0x02; lengths of 83, 85, 0 and 257 bytes are refused.
    const struct { int nLength; BYTE by0, by1, by2; bool bAnswer; } cases[] = {
        {84, 0xFE, 0x54, 0x02, true},  {84, 0xFE, 0x60, 0x02, true},  {84, 0xFE, 0xFF, 0x02, true},
        {83, 0xFE, 0x54, 0x02, false}, {85, 0xFE, 0x54, 0x02, false}, {84, 0xFE, 0x54, 0x03, false},
        {84, 0xFE, 0x53, 0x02, false}, {84, 0xF0, 0x54, 0x02, false}, {0, 0xFE, 0x54, 0x02, false},
        {257, 0xFE, 0x54, 0x02, false},
    };
    for (const auto& c : cases) {
        BYTE data[300] = {c.by0, c.by1, c.by2};
        EXPECT_EQ(c.bAnswer, IsDeviceAnswer(data, c.nLength))
            << c.nLength << " bytes " << int(c.by0) << " " << int(c.by1) << " " << int(c.by2);
    }
}

DeviceAnswer SampleAnswer()
{
    DeviceAnswer a;
    std::memset(&a, 0, sizeof a);
    BYTE* b = reinterpret_cast<BYTE*>(&a);
    b[0] = 0xFE, b[1] = 0x54, b[2] = 0x02, b[3] = 1, b[4] = 1;
    // From offset 5 each byte holds its own offset, so each expected entry value names the answer
    // offset it came from.
    for (int i = 0; i < 84; ++i)
        if (i >= 5)
            b[i] = static_cast<BYTE>(i);
    b[82] = 0xDE, b[83] = 0xAD;   // not the CRC: taken all the same
    return a;
}

TEST(DeviceEntry, IsFilledFromAnAnswerAsCarried)
{
    const DeviceAnswer answer = SampleAnswer();
    DeviceEntry entry;
    std::memset(&entry, 0xCC, sizeof entry);
    // The entry starts as 0xCC, so a skipped field would fail, and the name's terminator must come
    // from the fill.
    FillDeviceEntry(entry, answer, 0x0A0013C6);
    EXPECT_EQ(0x0A0013C6u, entry.dwIpAddress);
    // MAC from offset 9, gateway 15, mask 19, serial number 23 and version 31.
    EXPECT_EQ((std::vector<BYTE>{9, 10, 11, 12, 13, 14}), Bytes(entry.abyMac, 6));
    EXPECT_EQ((std::vector<BYTE>{15, 16, 17, 18}), Bytes(entry.abyGateway, 4));
    EXPECT_EQ((std::vector<BYTE>{19, 20, 21, 22}), Bytes(entry.abyMask, 4));
    EXPECT_EQ(23, entry.achSerialNo[0]);
    EXPECT_EQ(31, entry.achVersion[0]);
    EXPECT_EQ(1, entry.byDhcp);
    EXPECT_EQ(1, entry.byRestart);
    // Auxiliary word from offset 37, FTP data port from 41 and Modbus port from 47.
    EXPECT_EQ((std::vector<BYTE>{37, 38, 39, 40}), Bytes(entry.abyAuxWord1, 4));
    EXPECT_EQ((std::vector<BYTE>{41, 42}), Bytes(entry.abyFtpDataPort, 2));
    EXPECT_EQ((std::vector<BYTE>{47, 48}), Bytes(entry.abyModbusPort, 2));
    EXPECT_EQ((std::vector<BYTE>{0xDE, 0xAD}), Bytes(entry.abyCrc, 2));
    // A name that fills its 22 bytes still ends inside the entry's field.
    EXPECT_EQ(22u, std::strlen(entry.szName));
    // The name starts at offset 60, so its 22 bytes end at 81, just before the CRC.
    EXPECT_EQ(60, entry.szName[0]);
}

TEST(DeviceEntry, IsUpdatedFromAReplyWithItsPortsAtTheirOwnPlace)
{
    DeviceEntry entry;
    FillDeviceEntry(entry, SampleAnswer(), 1);
    const DeviceEntry before = entry;
    CommandReply reply;
    BYTE* r = reinterpret_cast<BYTE*>(&reply);
    // Reply byte i is 100 + i, so each updated field shows its reply offset plus 100.
    for (int i = 0; i < 84; ++i)
        r[i] = static_cast<BYTE>(100 + i);
    UpdateDeviceEntry(entry, reply, 2);
    EXPECT_EQ(2u, entry.dwIpAddress);
    // byDhcp comes from offset 4, gateway 15, mask 19, FTP port 37 and Modbus port 43; each port
    // sits 4 bytes earlier than in an answer.
    EXPECT_EQ(104, entry.byDhcp);
    EXPECT_EQ((std::vector<BYTE>{115, 116, 117, 118}), Bytes(entry.abyGateway, 4));
    EXPECT_EQ((std::vector<BYTE>{119, 120, 121, 122}), Bytes(entry.abyMask, 4));
    EXPECT_EQ((std::vector<BYTE>{137, 138}), Bytes(entry.abyFtpDataPort, 2));
    EXPECT_EQ((std::vector<BYTE>{143, 144}), Bytes(entry.abyModbusPort, 2));
    EXPECT_EQ((std::vector<BYTE>{182, 183}), Bytes(entry.abyCrc, 2));
    // MAC, name, restart flag and auxiliary word keep their values from the answer.
    EXPECT_EQ(Bytes(before.abyMac, 6), Bytes(entry.abyMac, 6));
    EXPECT_EQ(Bytes(before.szName, 64), Bytes(entry.szName, 64));
    EXPECT_EQ(before.byRestart, entry.byRestart);
    EXPECT_EQ(Bytes(before.abyAuxWord1, 4), Bytes(entry.abyAuxWord1, 4));
}

TEST(CommandReply, IsCheckedByItsCrcHighFirstAndItsHead)
{
    CommandReply reply;
    std::memset(&reply, 0, sizeof reply);
    reply.byMark = 0xFE, reply.byLength = 0x54, reply.byFunction = 0x03;
    auto seal = [&reply] {
        const unsigned crc = Crc(reinterpret_cast<const BYTE*>(&reply), 82);
        // The seal stores the CRC high byte first, the order IsCheckedReply accepts.
        reply.abyCrc[0] = static_cast<BYTE>(crc >> 8);
        reply.abyCrc[1] = static_cast<BYTE>(crc);
    };
    seal();
    EXPECT_TRUE(IsCheckedReply(reply));
    std::swap(reply.abyCrc[0], reply.abyCrc[1]);
    EXPECT_FALSE(IsCheckedReply(reply));
    // A valid CRC is not enough: function 0x02 is refused even after resealing.
    reply.byFunction = 0x02;
    seal();
    EXPECT_FALSE(IsCheckedReply(reply));
}

TEST(FormatCarriedAddress, ReadsFirstOctetFirst)
{
    const BYTE mask[] = {0, 255, 255, 255};
    // The carried bytes print in reverse, the last first.
    EXPECT_EQ(CString("255.255.255.0"), FormatCarriedAddress(mask));
}

} // namespace
