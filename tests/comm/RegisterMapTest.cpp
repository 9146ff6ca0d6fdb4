#include "comm/RegisterMap.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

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
    reply.resize(256);
    return reply;
}

TEST(RegisterMap, RtuFramesEndInRoomForTheCrc)
{
    const BYTE abyName[4] = {'K', 'T', '4', '7'};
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
        std::vector<BYTE> frame(64, 0xCC);
        const int nLength = c.build(frame.data());
        frame.resize(nLength);
        EXPECT_EQ(Bytes(c.pszExpected), frame);
    }
}

TEST(RegisterMap, OnlyAFreshReplyToTheLastWriteAcceptsASave)
{
    const struct {
        const char* pszCase;
        int nErrorState;
        const char* pszLastReply;
        bool bAccepted;
    } cases[] = {
        {"the write of 2 answered", 0, "000900000006ff100fe60001", true},
        {"the write of 2 not sent", 2, "000900000006ff100fe60001", false},
        {"the write of 2 not answered", 3, "000900000006ff100fe60001", false},
        {"the reply to the write of 1", 0, "000800000006ff100fe60001", false},
        {"the reply to an earlier block", 0, "000900000006ff100fc9000e", false},
        {"an exception", 0, "000900000003ff9004", false},
        {"nothing received yet", 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        EXPECT_EQ(c.bAccepted, IsSaveAccepted(c.nErrorState, 9, Reply(c.pszLastReply).data()));
    }
}

TEST(RegisterMap, ReadRepliesCountWhenTheyAnswerTheRead)
{
    const struct {
        const char* pszReply;
        bool bAnswers;
    } cases[] = {
        {"000700000011ff030e0001", true},
        {"000600000011ff030e0001", false},  // another transaction
        {"000700000011ff0308", false},      // another count
        {"000700000003ff8302", false},      // exception
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bAnswers, IsTcpReadReply(Reply(c.pszReply).data(), 7, REG_SERIAL_SETTINGS_COUNT)) << c.pszReply;
}

TEST(RegisterMap, RtuRepliesCarryOutTheRequestOnlyWithItsFunctionCode)
{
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
        EXPECT_EQ(c.bStored, IsSaveRegisterStored(reply.data()));
    }
}

} // namespace
