#pragma once
#include <windows.h>

// The fixed values a device demands before it carries out a command: a 4-byte
// guard per datagram opcode, and the guard word written to REG_COMMAND_GUARD
// before a command code. The built-in values can be overridden from the
// application profile (section below), should a device family use others.

constexpr LPCSTR COMMAND_GUARD_SECTION = "Device commands";

constexpr DWORD RESTART_GUARD = 0x4B545253;
constexpr DWORD DEFAULT_CONFIG_GUARD = 0x4B544446;
constexpr DWORD DELETE_ARCHIVE_GUARD = 0x4B544441;
constexpr WORD COMMAND_GUARD_WORD = 0x4B47;

// The guard of a datagram opcode, in the order it travels (first byte highest).
void GetOpcodeGuard(BYTE byOpcode, BYTE abyGuard[4]);
WORD GetCommandGuardWord();
