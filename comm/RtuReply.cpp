#include "comm/RtuReply.h"

namespace {

constexpr BYTE READ_REGISTERS = 0x03;
constexpr BYTE WRITE_REGISTERS = 0x10;
constexpr BYTE EXCEPTION_FLAG = 0x80;
constexpr DWORD READ_REPLY_OVERHEAD = 5;   // slave, function, byte count, two check bytes
constexpr DWORD WRITE_REPLY_LENGTH = 8;    // slave, function, start, count, two check bytes
constexpr DWORD EXCEPTION_LENGTH = 5;      // slave, function, exception code, two check bytes
constexpr DWORD ECHOED_FIELDS_END = 6;     // start and count of a write, bytes 2-5
constexpr DWORD READ_COUNT_END = 6;        // the count of a read, bytes 4-5
constexpr DWORD CRC_SIZE = 2;

bool IsNormalFunction(BYTE byFunction)
{
    return byFunction == READ_REGISTERS || byFunction == WRITE_REGISTERS;
}

// dwFields: the request's bytes before its check bytes.
bool AnswersAnotherRequest(const BYTE* pbyRequest, DWORD dwFields, const BYTE* pbyReply, DWORD dwReceived)
{
    if (pbyReply[1] != pbyRequest[1])
        return true;
    if (pbyReply[1] == READ_REGISTERS) {
        // A request too short to carry its count has no byte count to compare with.
        if (dwFields < READ_COUNT_END)
            return false;
        const DWORD dwCount = pbyRequest[4] * 256u + pbyRequest[5];
        // A count whose byte count does not fit a byte has no reply to compare with.
        return dwReceived >= 3 && 2 * dwCount <= 0xFF && pbyReply[2] != 2 * dwCount;
    }
    for (DWORD i = 2; i < ECHOED_FIELDS_END && i < dwReceived && i < dwFields; ++i)
        if (pbyReply[i] != pbyRequest[i])
            return true;
    return false;
}

} // namespace

bool IsAcceptedReply(const BYTE* pbyRequest, const BYTE* pbyReply, DWORD dwReceived)
{
    return (dwReceived >= 1 && pbyReply[0] == pbyRequest[0]) || (dwReceived >= 2 && pbyReply[1] == pbyRequest[1]);
}

bool IsWholeReply(const BYTE* pbyReply, DWORD dwReceived)
{
    if (dwReceived < 2)
        return false;
    if (pbyReply[1] & EXCEPTION_FLAG)
        return dwReceived >= EXCEPTION_LENGTH;
    if (pbyReply[1] == WRITE_REGISTERS)
        return dwReceived >= WRITE_REPLY_LENGTH;
    if (pbyReply[1] == READ_REGISTERS)
        return dwReceived >= 3 && dwReceived >= READ_REPLY_OVERHEAD + pbyReply[2];
    return true;
}

DWORD ForeignReplyLength(const BYTE* pbyRequest, DWORD dwRequestLength, const BYTE* pbyReply, DWORD dwReceived)
{
    if (dwReceived < 2 || dwRequestLength < CRC_SIZE + 2 || !IsNormalFunction(pbyRequest[1])
        || !IsNormalFunction(pbyReply[1])
        || !AnswersAnotherRequest(pbyRequest, dwRequestLength - CRC_SIZE, pbyReply, dwReceived))
        return 0;
    if (pbyReply[1] == WRITE_REGISTERS)
        return WRITE_REPLY_LENGTH;
    return dwReceived >= 3 ? READ_REPLY_OVERHEAD + pbyReply[2] : dwReceived;
}
