#include "comm/RtuReply.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<BYTE> Bytes(const char* pszHex)
{
    std::vector<BYTE> bytes;
    for (const char* p = pszHex; p[0] && p[1]; p += 2)
        bytes.push_back(static_cast<BYTE>(std::stoi(std::string(p, 2), nullptr, 16)));
    return bytes;
}

// Requests with their two check bytes, which the judgement does not read.
constexpr const char* READ_ONE = "01030fe60001ffff";          // 1 register from 4070
constexpr const char* READ_BLOCK = "01030fa0002dffff";        // 45 registers from 4016
constexpr const char* WRITE_FOUR = "01100fdd000408ffff";      // 4 registers from 4061 (data cut)

TEST(RtuReply, OnlyANormalReplyThatAnswersAnotherRequestIsForeign)
{
    const struct {
        const char* pszRequest;
        const char* pszReply;
        DWORD dwForeignLength;
    } cases[] = {
        {READ_ONE, "010302000a3843", 0},             // its own reply
        {READ_BLOCK, "010302000a3843", 7},           // 2 bytes for 45 registers
        {READ_BLOCK, "010302000a3843015a", 7},       // and what follows stays
        {READ_ONE, "01035a00", 95},                  // a longer reply, of which more is to come
        {READ_BLOCK, "0103", 0},                     // no byte count yet: a short read
        {READ_ONE, "018302c0f1", 0},                 // exception replies say nothing of their request
        {READ_ONE, "01100fdd00041234", 8},           // a write's reply during a read
        {WRITE_FOUR, "01100fdd00041234", 0},         // its own reply
        {WRITE_FOUR, "01100fa600011234", 8},         // another start
        {WRITE_FOUR, "01100fdd00011234", 8},         // another count
        {WRITE_FOUR, "01100fa6", 8},                 // another start, the rest to come
        {WRITE_FOUR, "01100f", 0},                   // as far as it came, its own
        {WRITE_FOUR, "010302000a3843", 7},           // a read's reply during a write
        {WRITE_FOUR, "0290", 0},                     // an exception from another slave
        {READ_ONE, "f0f1f2f3", 0},                   // no reply at all: the acceptance rule decides
        {READ_ONE, "02", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszRequest) + " / " + c.pszReply);
        const std::vector<BYTE> request = Bytes(c.pszRequest), reply = Bytes(c.pszReply);
        EXPECT_EQ(c.dwForeignLength, ForeignReplyLength(request.data(), static_cast<DWORD>(request.size()),
                                                        reply.data(), static_cast<DWORD>(reply.size())));
    }
}

// The transport takes any frame of two bytes or more. A request's fields
// beyond its length are not there: the bytes that follow it in memory (here
// a count of 1 and a start and count that differ from the reply's) must not
// make its own reply look like another request's.
TEST(RtuReply, AShortRequestIsJudgedByTheFieldsItHolds)
{
    const struct {
        const char* pszBuffer;
        DWORD dwRequestLength;
        const char* pszReply;
        DWORD dwForeignLength;
    } cases[] = {
        {"0103ffff0001", 4, "01035a00", 0},       // no count: any byte count may be its reply's
        {"0103ffff0001", 4, "01100fdd", 8},       // another function code still tells
        {"0110ffff0fdd0004", 4, "01100fa600011234", 0},
        {"01100fa6ffff0004", 6, "01100fdd00011234", 8},   // the start it holds differs
        {"01100fa6ffff0004", 6, "01100fa600011234", 0},   // the count it does not hold
        {"0103", 2, "01035a00", 0},               // nothing but check bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszBuffer) + " (" + std::to_string(c.dwRequestLength) + ") / " + c.pszReply);
        const std::vector<BYTE> buffer = Bytes(c.pszBuffer), reply = Bytes(c.pszReply);
        EXPECT_EQ(c.dwForeignLength,
                  ForeignReplyLength(buffer.data(), c.dwRequestLength, reply.data(), static_cast<DWORD>(reply.size())));
    }
}

TEST(RtuReply, AcceptanceLooksAtTheSlaveAddressOrTheFunctionCode)
{
    const struct {
        const char* pszReply;
        bool bAccepted;
    } cases[] = {
        {"0103020000", true}, {"0203020000", true}, {"0183", true}, {"01", true},
        {"0205aabb", false},  {"02", false},        {"", false},
    };
    const std::vector<BYTE> request = Bytes(READ_ONE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszReply);
        const std::vector<BYTE> reply = Bytes(c.pszReply);
        EXPECT_EQ(c.bAccepted, IsAcceptedReply(request.data(), reply.data(), static_cast<DWORD>(reply.size())));
    }
}

TEST(RtuReply, AReplyIsWholeByTheLengthItsOwnFieldsGive)
{
    const struct {
        const char* pszReply;
        bool bWhole;
    } cases[] = {
        {"018302c0f1", true},                 // an exception: 5 bytes
        {"018302c0", false},
        {"019003", false},
        {"010302000a3843", true},             // a read: 5 and its byte count
        {"010302000a38", false},
        {"010302000a3843015a", true},         // what follows is no concern of its length
        {"01035a024b54000001", false},        // 9 of 95
        {"010300c0f1", true},                 // no registers at all
        {"0103", false},                      // no byte count yet
        {"01100fdd00041234", true},           // a write: 8 bytes
        {"01100fdd000412", false},
        {"0110", false},
        {"01", false},                        // no function code yet
        {"", false},
        {"0106", true},                       // a function whose length is not known here: as it is
        {"f0f1f2", false},                    // its high bit set, as an exception's is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszReply);
        const std::vector<BYTE> reply = Bytes(c.pszReply);
        EXPECT_EQ(c.bWhole, IsWholeReply(reply.data(), static_cast<DWORD>(reply.size())));
    }
}

} // namespace
