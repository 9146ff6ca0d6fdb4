#pragma once
#include <windows.h>

// How the bytes read after a Modbus RTU request relate to it. The acceptance
// rule looks at the first two bytes alone (the slave address or the function
// code), so that exception replies, replies with wrong check bytes and short
// reads are taken. A normal reply can tell more: a late reply to an earlier
// request is known by its byte count, or by the start and count it echoes.

// The acceptance rule, among the bytes that came from the line.
bool IsAcceptedReply(const BYTE* pbyRequest, const BYTE* pbyReply, DWORD dwReceived);

// Length of the normal reply at the start of pbyReply when it provably answers
// another request than the dwRequestLength bytes of pbyRequest (CRC included),
// as its own fields tell it (it may go on beyond the dwReceived bytes read so
// far); 0 when it may be this request's. Only the fields the request holds
// are compared.
DWORD ForeignReplyLength(const BYTE* pbyRequest, DWORD dwRequestLength, const BYTE* pbyReply, DWORD dwReceived);
