/*
 * Table-driven tests of the register-map helpers. The frame builders are checked byte for byte
 * against hex strings, and the TCP and RTU reply checks get replies decoded from hex into
 * zero-padded buffers. Bytes turns hex into bytes, and Reply pads them to 256 as the transports
 * leave their buffers, so a check that reads past the received bytes sees zeros.
 */
#include "comm/RegisterMap.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// Reads two hex digits at a time. A lone final digit is dropped because the loop needs i + 1
// inside the string, an empty string gives no bytes, and std::stoi throws on a pair that is not
// hex.
std::vector<BYTE> Bytes(const std::string& strHex)
{
    std::vector<BYTE> bytes;
    for (size_t i = 0; i + 1 < strHex.size(); i += 2)
        bytes.push_back(static_cast<BYTE>(std::stoi(strHex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A reply buffer as the transports leave it: the bytes, then zeros.
std::vector<BYTE> Reply(const std::string& strHex)
{
    std::vector<BYTE> reply = Bytes(strHex);
    // An empty hex string gives 256 zeros, which is the "nothing received yet" case below.
    reply.resize(256);
    return reply;
}

TEST(RegisterMap, RtuFramesEndInRoomForTheCrc)
{
    // The four data bytes of the two-register write, which appear as 4b543437 in its expected
    // frame.
    const BYTE abyName[4] = {'K', 'T', '4', '7'};
    // Each case builds a frame into a buffer and gives the expected bytes, with the two places for
    // the CRC written apart as 0000.
    const struct {
        const char* pszFrame;
        std::function<int(BYTE*)> build;
        const char* pszExpected;
    } cases[] = {
        {"read of the network settings", [](BYTE* p) { return MakeRtuReadFrame(REG_NETWORK_SETTINGS, 45, p); },
         "01030fb0002d" "0000"},
        {"read of the save register", [](BYTE* p) { return MakeRtuReadFrame(REG_SAVE, 1, p); }, "01030fe60001" "0000"},
        {"write of two registers", [&](BYTE* p) { return MakeRtuWriteFrame(4041, 2, abyName, p); },
         "01100fc9000204" "4b543437" "0000"},
        {"write of 1 to the save register", [](BYTE* p) { return MakeRtuRegisterWriteFrame(REG_SAVE, SAVE_START, p); },
         "01100fe60001020001" "0000"},
        {"write of 2 to the save register", [](BYTE* p) { return MakeRtuRegisterWriteFrame(REG_SAVE, SAVE_DONE, p); },
         "01100fe60001020002" "0000"},
        {"restart", [](BYTE* p) { return MakeRtuCommandFrame(COMMAND_RESTART, p); }, "01100fa50001020001" "0000"},
        {"default MAC address", [](BYTE* p) { return MakeRtuCommandFrame(COMMAND_DEFAULT_MAC, p); },
         "01100fa50001020007" "0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszFrame);
        // Filled with 0xCC so that the comparison shows the builder writes zeros into the CRC's
        // two bytes rather than leaving them. The returned length cuts the buffer, so it must
        // count those bytes: 6 bytes plus 2 gives 8 for the first case.
        std::vector<BYTE> frame(64, 0xCC);
        const int nLength = c.build(frame.data());
        frame.resize(nLength);
        EXPECT_EQ(Bytes(c.pszExpected), frame);
    }
}

TEST(RegisterMap, WriteRepliesCountWhenTheyAnswerTheWrite)
{
    // The block that each reply below is judged against.
    BYTE abySaveDone[7];
    MakeRegisterWriteBlock(REG_SAVE, SAVE_DONE, abySaveDone);
    const struct {
        const char* pszCase;
        const char* pszReply;
        bool bAnswers;
    } cases[] = {
        {"the write of 2 answered", "000900000006ff100fe60001", true},
        {"the reply to the write of 1", "000800000006ff100fe60001", false},
        {"the reply to an earlier block", "000900000006ff100fc9000e", false},
        {"an exception", "000900000003ff9004", false},
        {"nothing received yet", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // The received count is 9 in every case, even the exception and the empty buffer, so the
        // decision must come from the reply's fields. Those are transaction 0009 against 0008,
        // start 0fe6 against 0fc9, and function 90 for the exception.
        EXPECT_EQ(c.bAnswers, IsTcpWriteReply(Reply(c.pszReply).data(), 9, abySaveDone));
    }
}

TEST(RegisterMap, ReadRepliesCountWhenTheyCarryTheWholeRead)
{
    // Seven registers: the length field says 17, and 23 bytes come.
    const std::string strData(28, '1');
    // In "whole", the 6 leading bytes plus the length field 0x11 = 17 give the 23 received, and
    // the byte count 0x0e = 14 is two bytes for each of the seven registers.
    const struct {
        const char* pszCase;
        std::string strReply;
        int nReceived;
        bool bAnswers;
    } cases[] = {
        {"whole", "000700000011ff030e" + strData, 23, true},
        {"another transaction", "000600000011ff030e" + strData, 23, false},
        {"another count", "000700000011ff0308" + strData, 23, false},
        {"exception", "000700000003ff8302", 9, false},
        {"a length field short of the registers", "000700000010ff030e" + strData, 23, false},
        {"fewer bytes than the registers", "000700000011ff030e" + strData.substr(0, 26), 22, false},
        {"a longer response", "000700000013ff030e" + strData + "0000", 25, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // The cases change one thing each against the values passed here: the transaction (0006),
        // the byte count (08), the function (83), a length field too short, or too few bytes
        // received. A longer length field with its extra bytes still counts as answered.
        EXPECT_EQ(c.bAnswers, IsTcpReadReply(Reply(c.strReply).data(), c.nReceived, 7, REG_SERIAL_SETTINGS_COUNT));
    }
}

TEST(RegisterMap, RtuReadRepliesAreCompleteWithTheirCountAndCheckBytes)
{
    // 7 registers of the serial settings: 01 03 0e, 14 data bytes, the CRC.
    const std::string strReply = "01030e" "0001000300000003000300000003" "d5d1";
    // nReceivedCut lowers the received count but not the buffer, so the bytes past the count are
    // still present and the check must go by the count.
    const struct {
        const char* pszCase;
        std::string strReply;
        int nReceivedCut;   // bytes received less than the reply has
        int nCount;
        bool bComplete;
    } cases[] = {
        {"whole", strReply, 0, 7, true},
        {"cut to ten bytes", strReply, 9, 7, false},
        {"without its check bytes", strReply, 2, 7, false},
        {"a check byte wrong", strReply.substr(0, 34) + "d5d0", 0, 7, false},
        {"a data byte wrong", "01030e" "0001000300000003000300000002" "d5d1", 0, 7, false},
        {"another count asked", strReply, 0, 4, false},
        {"an exception", "018302c0f1", 0, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        const std::vector<BYTE> reply = Reply(c.strReply);
        // The whole reply is 3 + 14 + 2 = 19 bytes. A cut of 9 leaves 10, and a cut of 2 leaves 17
        // with no CRC.
        const DWORD dwReceived = static_cast<DWORD>(c.strReply.size() / 2 - c.nReceivedCut);
        // A changed check byte and a changed data byte must each fail, so the check bytes are
        // verified and not only the length.
        EXPECT_EQ(c.bComplete, IsCompleteRtuReadReply(reply.data(), dwReceived, c.nCount));
    }
}

TEST(RegisterMap, RtuRepliesCarryOutTheRequestOnlyWithItsFunctionCode)
{
    // Requests with two zero check bytes. A reply matches only the one whose function code it
    // carries, 03 for the read and 10 for the write.
    const std::vector<BYTE> read = Bytes("01030fe600010000");
    const std::vector<BYTE> write = Bytes("01100fe600010200010000");
    const struct {
        const char* pszReply;
        bool bToRead;
        bool bToWrite;
        bool bStored;
    } cases[] = {
        {"0103020003", true, false, true},
        {"0103020001", true, false, false},
        {"0103020103", true, false, true},   // only the low byte tells
        {"0183020003", false, false, false}, // an exception, whatever follows
        {"01100fe60001", false, true, false},
        {"019004", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszReply);
        const std::vector<BYTE> reply = Reply(c.pszReply);
        EXPECT_EQ(c.bToRead, IsRtuReplyTo(reply.data(), read.data()));
        EXPECT_EQ(c.bToWrite, IsRtuReplyTo(reply.data(), write.data()));
        // IsSaveRegisterStored takes the reply alone. In these cases it is true for a normal read
        // reply whose low data byte is 03, and false for 01, an exception or a write's reply.
        EXPECT_EQ(c.bStored, IsSaveRegisterStored(reply.data()));
    }
}

} // namespace
