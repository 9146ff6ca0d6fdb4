#pragma once
#include <windows.h>

// The device's holding registers that the program addresses, the blocks and
// RTU frames that carry them, and the judgement of replies, as pure functions
// over byte buffers. The exchanges that run them over a connection are in
// comm/ModbusTcpExchange.h (Modbus TCP) and comm/ModbusRtuExchange.h (USB).

constexpr int REG_COMMAND_GUARD = 4004;
constexpr int REG_COMMAND = 4005;
constexpr int REG_SERIAL_SETTINGS = 4006;
constexpr int REG_SERIAL_SETTINGS_COUNT = 7;
constexpr int REG_NETWORK_SETTINGS = 4016;
constexpr int REG_NETWORK_SETTINGS_COUNT = 45;
constexpr int REG_TCP_SLAVE_SETTINGS = 4061;
constexpr int REG_TCP_SLAVE_SETTINGS_COUNT = 4;
constexpr int REG_SAVE = 4070;

constexpr int COMMAND_RESTART = 1;
constexpr int COMMAND_RESTORE_DEFAULTS = 2;
constexpr int COMMAND_STORE_DEFAULTS = 3;
constexpr int COMMAND_DELETE_ARCHIVE = 6;
constexpr int COMMAND_DEFAULT_MAC = 7;

// Where the registers of a read reply begin: after the MBAP header, unit,
// function code and byte count over Modbus TCP; after slave, function code
// and byte count over RTU.
constexpr int TCP_DATA_OFFSET = 9;
constexpr int RTU_DATA_OFFSET = 3;

constexpr int SAVE_START = 1;
constexpr int SAVE_DONE = 2;
constexpr int SAVE_STORED = 3;

// What the device needs between the two writes of a store over Modbus TCP.
constexpr DWORD STORE_WAIT_IP_PAGE_MS = 2000;
constexpr DWORD STORE_WAIT_SERIAL_PAGE_MS = 1000;
// Between restoring the default configuration (code 2) and storing it (code 3).
constexpr DWORD DEFAULT_CONFIG_PAUSE_MS = 1000;

// A write data block (first register, count, byte count, then the register
// bytes) for nCount registers from pbyData; returns its length, 5 + 2n.
int MakeWriteBlock(int nFirst, int nCount, const BYTE* pbyData, BYTE* pbyBlock);
// The 7-byte block that writes one register.
void MakeRegisterWriteBlock(int nRegister, int nValue, BYTE abyBlock[7]);

// Modbus RTU requests to slave 1, each ending in two spare bytes that
// CUsbConnection::Transact fills with the CRC; the result is the frame length
// to pass with it.
constexpr int RTU_READ_FRAME_LENGTH = 8;
constexpr int RTU_REGISTER_WRITE_FRAME_LENGTH = 11;
int MakeRtuReadFrame(int nFirst, int nCount, BYTE abyFrame[RTU_READ_FRAME_LENGTH]);
// 9 + 2n bytes.
int MakeRtuWriteFrame(int nFirst, int nCount, const BYTE* pbyData, BYTE* pbyFrame);
int MakeRtuRegisterWriteFrame(int nRegister, int nValue, BYTE abyFrame[RTU_REGISTER_WRITE_FRAME_LENGTH]);
// The command code to REG_COMMAND; sent guarded, so the guard word goes first.
int MakeRtuCommandFrame(int nCode, BYTE abyFrame[RTU_REGISTER_WRITE_FRAME_LENGTH]);

// An accepted RTU reply carries out the request only when it repeats the
// request's function code: the transport also accepts exception replies.
bool IsRtuReplyTo(const BYTE* pbyReply, const BYTE* pbyFrame);
// The whole reply to a read of nCount registers, 5 + 2n bytes.
constexpr DWORD RtuReadReplyLength(int nCount) { return 5 + 2 * static_cast<DWORD>(nCount); }
// A read reply that carries all nCount registers: of the dwReceived bytes
// that came, the byte count says 2n and the check bytes after the data agree.
bool IsCompleteRtuReadReply(const BYTE* pbyReply, DWORD dwReceived, int nCount);
// A reply to the read of REG_SAVE that says the configuration is stored.
bool IsSaveRegisterStored(const BYTE* pbyReply);

// Modbus TCP replies to the request that carried the transaction number
// nTransaction (as sent, after CEthernetConnection::WrapTransactionId): a
// read of nCount registers, or the write of pbyBlock. An exception reply, or
// a reply left from an earlier request, is none; nor is a read reply whose
// length field, or the nReceived bytes that came, stop short of its registers.
bool IsTcpReadReply(const BYTE* pbyReply, int nReceived, int nTransaction, int nCount);
bool IsTcpWriteReply(const BYTE* pbyReply, int nTransaction, const BYTE* pbyBlock);
