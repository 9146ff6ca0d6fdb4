/*
 * Supplies the guard values sent ahead of device commands, each read from the profile section with
 * its built-in constant as the default.
 */
#include "comm/CommandGuards.h"
#include "comm/DeviceProtocol.h"
#include "platform/mfc/CProfile.h"

namespace {

// Read without the application object: commands also go out from tests that have none.
DWORD ReadGuard(LPCSTR pszEntry, DWORD dwBuiltIn)
{
    return AfxGetProfile().GetInt(COMMAND_GUARD_SECTION, pszEntry, static_cast<int>(dwBuiltIn));
}

} // namespace

void GetOpcodeGuard(BYTE byOpcode, BYTE abyGuard[4])
{
    DWORD dwGuard = 0;
    // An opcode without a case leaves the guard 0, four zero bytes.
    switch (byOpcode) {
    case OPCODE_RESTART:
        dwGuard = ReadGuard("RestartGuard", RESTART_GUARD);
        break;
    case OPCODE_DEFAULT_CONFIG:
        dwGuard = ReadGuard("DefaultConfigGuard", DEFAULT_CONFIG_GUARD);
        break;
    case OPCODE_DELETE_ARCHIVE:
        dwGuard = ReadGuard("DeleteArchiveGuard", DELETE_ARCHIVE_GUARD);
        break;
    }
    // Highest byte first: a guard of 0x11223344 gives 11 22 33 44.
    for (int i = 0; i < 4; ++i)
        abyGuard[i] = static_cast<BYTE>(dwGuard >> (24 - 8 * i));
}

WORD GetCommandGuardWord()
{
    return static_cast<WORD>(ReadGuard("CommandGuardWord", COMMAND_GUARD_WORD));
}
