#include "comm/CommandGuards.h"
#include "comm/DeviceProtocol.h"
#include <string>

namespace {

constexpr LPCSTR PROFILE_KEY = "Software\\Local AppWizard-Generated Applications\\KT47Config\\";

} // namespace

UINT ReadProfileInt(LPCSTR pszSection, LPCSTR pszEntry, UINT nDefault)
{
    const std::string strKey = std::string(PROFILE_KEY) + pszSection;
    DWORD dwValue = 0;
    DWORD dwSize = sizeof dwValue;
    if (::RegGetValueA(HKEY_CURRENT_USER, strKey.c_str(), pszEntry, RRF_RT_REG_DWORD, nullptr, &dwValue, &dwSize)
        != ERROR_SUCCESS)
        return nDefault;
    return dwValue;
}

void GetOpcodeGuard(BYTE byOpcode, BYTE abyGuard[4])
{
    DWORD dwGuard = 0;
    switch (byOpcode) {
    case OPCODE_RESTART:
        dwGuard = ReadProfileInt(COMMAND_GUARD_SECTION, "RestartGuard", RESTART_GUARD);
        break;
    case OPCODE_DEFAULT_CONFIG:
        dwGuard = ReadProfileInt(COMMAND_GUARD_SECTION, "DefaultConfigGuard", DEFAULT_CONFIG_GUARD);
        break;
    case OPCODE_DELETE_ARCHIVE:
        dwGuard = ReadProfileInt(COMMAND_GUARD_SECTION, "DeleteArchiveGuard", DELETE_ARCHIVE_GUARD);
        break;
    }
    for (int i = 0; i < 4; ++i)
        abyGuard[i] = static_cast<BYTE>(dwGuard >> (24 - 8 * i));
}

WORD GetCommandGuardWord()
{
    return static_cast<WORD>(ReadProfileInt(COMMAND_GUARD_SECTION, "CommandGuardWord", COMMAND_GUARD_WORD));
}
