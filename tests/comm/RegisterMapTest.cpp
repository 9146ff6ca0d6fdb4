#include "comm/RegisterMap.h"
#include <gtest/gtest.h>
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

} // namespace
