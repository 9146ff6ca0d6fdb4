#pragma once
#include <windows.h>

// The device's holding registers that the program addresses, and the command
// and save protocols that run over them, as blocks both transports use.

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

constexpr int SAVE_START = 1;
constexpr int SAVE_DONE = 2;
constexpr int SAVE_STORED = 3;

// A write data block (first register, count, byte count, then the register
// bytes) for nCount registers from pbyData; returns its length, 5 + 2n.
int MakeWriteBlock(int nFirst, int nCount, const BYTE* pbyData, BYTE* pbyBlock);
// The 7-byte block that writes one register.
void MakeRegisterWriteBlock(int nRegister, int nValue, BYTE abyBlock[7]);

class CEthernetConnection;

// One Modbus TCP exchange with a page's own connection: write a block, or read
// registers, and take the response when the state still allows. Both leave the
// response in m_abyReceive and the state in m_nErrorState.
void WriteRegistersOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int nTransaction,
                           BYTE byUnit, const BYTE* pbyBlock);
void ReadRegistersOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int nTransaction,
                          BYTE byUnit, int nFirst, int nCount);

// The command protocol over an open connection: the guard word to
// REG_COMMAND_GUARD, then the code to REG_COMMAND, each with the next
// transaction number; the replies are not examined.
void SendCommandOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int& nTransaction,
                        BYTE byUnit, int nCode);

// A save over Modbus TCP has succeeded when the last reply carries function 16.
bool IsSaveAccepted(const BYTE* pbyLastReply);
