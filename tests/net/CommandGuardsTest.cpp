/*
 * Checks that GetOpcodeGuard and GetCommandGuardWord give built-in values unless the profile key
 * under HKEY_CURRENT_USER holds an entry that overrides them. It also checks that a restart
 * reaches a device expecting another guard only once that entry names the device's value.
 */
#include "support/LabControl.h"
#include "comm/CEthernetConnection.h"
#include "comm/CommandGuards.h"
#include "comm/DeviceProtocol.h"
#include "platform/mfc/CProfile.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

// The tests run without an application object, as the commands may.
CString GuardKey()
{
    return AfxGetProfile().KeyPath(COMMAND_GUARD_SECTION);
}

class CommandGuards : public testing::Test
{
protected:
    // Deleting the key after each test keeps one test's overrides out of the next.
    void TearDown() override { ::RegDeleteKeyA(HKEY_CURRENT_USER, GuardKey()); }

    static void SetProfile(LPCSTR pszEntry, DWORD dwValue)
    {
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegSetKeyValueA(HKEY_CURRENT_USER, GuardKey(), pszEntry, REG_DWORD, &dwValue, sizeof dwValue));
    }

    static std::vector<BYTE> Guard(BYTE byOpcode)
    {
        BYTE guard[4];
        GetOpcodeGuard(byOpcode, guard);
        return std::vector<BYTE>(guard, guard + 4);
    }
};

TEST_F(CommandGuards, BuiltInValuesTravelHighByteFirst)
{
    ::RegDeleteKeyA(HKEY_CURRENT_USER, GuardKey());
    EXPECT_EQ((std::vector<BYTE>{0x4B, 0x54, 0x52, 0x53}), Guard(OPCODE_RESTART));
    EXPECT_EQ((std::vector<BYTE>{0x4B, 0x54, 0x44, 0x46}), Guard(OPCODE_DEFAULT_CONFIG));
    EXPECT_EQ((std::vector<BYTE>{0x4B, 0x54, 0x44, 0x41}), Guard(OPCODE_DELETE_ARCHIVE));
    EXPECT_EQ(COMMAND_GUARD_WORD, GetCommandGuardWord());
}

TEST_F(CommandGuards, TheProfileOverridesEachValueOnItsOwn)
{
    // 0x01020304 comes out as 1, 2, 3, 4, high byte first, and the restart guard keeps its
    // built-in bytes because only its own entry changes it.
    SetProfile("DefaultConfigGuard", 0x01020304);
    SetProfile("CommandGuardWord", 0xBEEF);
    EXPECT_EQ((std::vector<BYTE>{1, 2, 3, 4}), Guard(OPCODE_DEFAULT_CONFIG));
    EXPECT_EQ((std::vector<BYTE>{0x4B, 0x54, 0x52, 0x53}), Guard(OPCODE_RESTART));
    EXPECT_EQ(0xBEEF, GetCommandGuardWord());
}

TEST_F(CommandGuards, ADeviceWithAnotherGuardTakesTheCommandOnceTheProfileNamesIt)
{
    LabControl lab;
    lab.Reset(1);
    // The device now expects 01020304 for FC. WaitCheckedReply gives 2 while the built-in guard is
    // sent and 3 once RestartGuard names that value, so the guard is read again at each send.
    lab.Send("guard FC 01020304");
    CEthernetConnection connection;
    ASSERT_EQ(0, connection.CreateSearchSockets(UDP_SEARCH_PORT, FD_WRITE, SO_BROADCAST));
    connection.m_nDeviceCount = 1;
    DeviceCommandParams params = {};
    std::memcpy(params.abyMac, lab.Mac(0).data(), 6);
    std::memcpy(params.achPassword, "admin", 5);
    ASSERT_EQ(1, connection.SendRestartCommand(htonl(INADDR_BROADCAST), params));
    EXPECT_EQ(2, connection.WaitCheckedReply(0, lab.Address(0)));
    SetProfile("RestartGuard", 0x01020304);
    ASSERT_EQ(1, connection.SendRestartCommand(htonl(INADDR_BROADCAST), params));
    EXPECT_EQ(3, connection.WaitCheckedReply(0, lab.Address(0)));
}

} // namespace
