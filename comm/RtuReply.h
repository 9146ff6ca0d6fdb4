#pragma once
#include <windows.h>

// How the bytes read after a Modbus RTU request relate to it. The acceptance
// rule looks at the first two bytes alone (the slave address or the function
// code), so that exception replies, replies with wrong check bytes and short
// replies are taken. A reply's own fields tell how long it is, so the rest of
// one that came in part is read on for. A normal reply can tell more: a late
// reply to an earlier request is known by its byte count, or by the start and
// count it echoes.

// The acceptance rule, among the bytes that came from the line.
bool IsAcceptedReply(const BYTE* pbyRequest, const BYTE* pbyReply, DWORD dwReceived);

// Whether the dwReceived bytes of pbyReply hold the whole reply as far as its
// own fields tell its length: 5 bytes for an exception, 5 and the byte count
// for a read, 8 for a write; false while too few bytes are there to tell. A
// function code whose replies have no length known here is whole as it is.
bool IsWholeReply(const BYTE* pbyReply, DWORD dwReceived);

// Length of the normal reply at the start of pbyReply when it provably answers
// another request than the dwRequestLength bytes of pbyRequest (CRC included),
// as its own fields tell it (it may go on beyond the dwReceived bytes read so
// far); 0 when it may be this request's. Only the fields the request holds
// are compared.
DWORD ForeignReplyLength(const BYTE* pbyRequest, DWORD dwRequestLength, const BYTE* pbyReply, DWORD dwReceived);
