// The "Change IP" and password dialogs run modally, filled in and read back as
// a user would, with the framework's checks on the port fields.
#include "widgets/CIPOptions.h"
#include "widgets/CPassword.h"
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/AfxUserPrompt.h"
#include "res/resource.h"
#include <commctrl.h>
#include <cstring>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// The text is cut at 63 characters plus the terminator. That is enough for the addresses, ports
// and labels read here.
std::string ItemText(HWND hDialog, int nId)
{
    char szText[64] = "";
    GetDlgItemTextA(hDialog, nId, szText, sizeof szText);
    return szText;
}

// Answers message boxes with OK, noting their texts, and hands the dialog to the test.
class DeviceDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Prompts of kind Dialog go to m_user with the live dialog window, so each test sets
        // m_user before DoModal. Every other prompt is recorded and answered with OK. It is
        // recorded by its string id in decimal when nTextId is nonzero, otherwise by its text.
        AfxSetUserResponder([this](AfxUserPrompt& prompt) {
            if (prompt.kind == AfxPromptKind::Dialog)
                return m_user(prompt.hDialog);
            m_messages.push_back(prompt.nTextId ? std::to_string(prompt.nTextId) : prompt.strText.str());
            return IDOK;
        });
    }
    // Clearing the responder keeps later tests from calling a lambda that captured a fixture that
    // is gone.
    void TearDown() override { AfxSetUserResponder(nullptr); }

    // The device list's start values: 192.168.0.10/24 via 192.168.0.1, ports 20, 21, 80, 502.
    void SetStartValues(int nDhcp)
    {
        m_dialog.m_strIpAddress = "192.168.0.10";
        m_dialog.m_strSubnetMask = "255.255.255.0";
        m_dialog.m_strGatewayAddress = "192.168.0.1";
        m_dialog.m_nDhcpOn = nDhcp;
        m_dialog.m_nRestartOn = 1;
        // Each port is a 16-bit word, high byte first. For example 0x01, 0xF6 gives 1 * 256 + 246
        // = 502.
        const BYTE abyPorts[8] = { 0, 20, 0, 21, 0, 80, 0x01, 0xF6 };
        std::memcpy(m_dialog.m_abyPortWords, abyPorts, sizeof abyPorts);
    }

    // The same dialog object serves every loop pass, so each pass calls SetStartValues again
    // before DoModal.
    CIPOptions m_dialog;
    std::function<int(HWND)> m_user;
    std::vector<std::string> m_messages;
};

TEST_F(DeviceDialogs, ChangeIpOpensWithTheDevicesValuesAndTheRestartBoxClear)
{
    SetStartValues(1);
    m_user = [](HWND hDialog) {
        DWORD dwAddress = 0;
        SendDlgItemMessageA(hDialog, IDC_IP_ADDRESS, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress));
        EXPECT_EQ(MAKEIPADDRESS(192, 168, 0, 10), dwAddress);
        SendDlgItemMessageA(hDialog, IDC_SUBNET_MASK, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress));
        EXPECT_EQ(MAKEIPADDRESS(255, 255, 255, 0), dwAddress);
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(hDialog, IDC_DHCP));
        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(hDialog, IDC_RESTART));
        // With DHCP the addresses come from the network.
        for (int nId : { IDC_IP_ADDRESS, IDC_SUBNET_MASK, IDC_GATEWAY })
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDialog, nId))) << nId;
        EXPECT_EQ(std::vector<std::string>({ "20", "21", "80", "502" }),
                  std::vector<std::string>({ ItemText(hDialog, IDC_FTP_DATA_PORT), ItemText(hDialog, IDC_FTP_COMMAND_PORT),
                                             ItemText(hDialog, IDC_WEB_SERVER_PORT), ItemText(hDialog, IDC_MODBUS_TCP_PORT) }));
        EXPECT_EQ("FTP server command port", ItemText(hDialog, IDC_FTP_COMMAND_PORT_LABEL));
        // CheckDlgButton sends no notification. The test sends BN_CLICKED itself, as a real click
        // would, so the dialog updates which address fields are enabled.
        CheckDlgButton(hDialog, IDC_DHCP, BST_UNCHECKED);
        SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDC_DHCP, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDialog, IDC_DHCP)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDialog, IDC_GATEWAY)));
        return IDCANCEL;
    };
    EXPECT_EQ(IDCANCEL, m_dialog.DoModal());
    // Cancelling must not raise any message box.
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DeviceDialogs, ChangeIpOkReadsTheControlsBackAndTellsWhenTheChangeTakesEffect)
{
    // The state of the restart box decides which notice follows OK. It is recorded by its string
    // id.
    const struct { UINT nRestart; std::string strMessage; } cases[] = {
        { BST_CHECKED, std::to_string(IDS_DEVICE_WILL_REBOOT) },
        { BST_UNCHECKED, std::to_string(IDS_RESET_TO_APPLY) },
    };
    for (const auto& c : cases) {
        SetStartValues(0);
        m_messages.clear();
        // c is captured by reference. It lives until the end of the loop pass, past DoModal.
        m_user = [&c](HWND hDialog) {
            SendDlgItemMessageA(hDialog, IDC_IP_ADDRESS, IPM_SETADDRESS, 0, MAKEIPADDRESS(10, 1, 2, 3));
            CheckDlgButton(hDialog, IDC_RESTART, c.nRestart);
            SetDlgItemTextA(hDialog, IDC_WEB_SERVER_PORT, "8080");
            return IDOK;
        };
        EXPECT_EQ(IDOK, m_dialog.DoModal());
        EXPECT_EQ(std::vector<std::string>({ c.strMessage }), m_messages);
        // The typed address comes back as four bytes. The gateway was not touched, so it keeps its
        // start value.
        EXPECT_EQ(std::vector<BYTE>({ 10, 1, 2, 3 }), std::vector<BYTE>(m_dialog.m_abyIpAddress, m_dialog.m_abyIpAddress + 4));
        EXPECT_EQ(std::vector<BYTE>({ 192, 168, 0, 1 }),
                  std::vector<BYTE>(m_dialog.m_abyGatewayAddress, m_dialog.m_abyGatewayAddress + 4));
        // Port 8080 is 0x1F90, stored high byte first. The other three words keep their start
        // values.
        EXPECT_EQ(std::vector<BYTE>({ 0, 20, 0, 21, 0x1F, 0x90, 0x01, 0xF6 }),
                  std::vector<BYTE>(m_dialog.m_abyPortWords, m_dialog.m_abyPortWords + 8));
        EXPECT_EQ(c.nRestart == BST_CHECKED ? 1 : 0, m_dialog.m_nRestartOn);
        EXPECT_EQ(0, m_dialog.m_nDhcpOn);
    }
}

// Each label of "Change IP" shows its whole text in the room the dialog gives
// it, in the built-in language and in the Polish library placed beside the test.
TEST_F(DeviceDialogs, ChangeIpLabelsShowTheirWholeTexts)
{
    const int anLabels[] = { IDC_IP_ADDRESS_LABEL, IDC_SUBNET_MASK_LABEL, IDC_GATEWAY_LABEL, IDC_DHCP_LABEL,
                             IDC_RESTART_LABEL, IDC_FTP_DATA_PORT_LABEL, IDC_FTP_COMMAND_PORT_LABEL,
                             IDC_WEB_SERVER_PORT_LABEL, IDC_MODBUS_TCP_PORT_LABEL };
    char szModule[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, szModule, MAX_PATH);
    std::string strPolish = szModule;
    // The extension is swapped for "PLK.dll". For example "C:\t\Tests.exe" becomes
    // "C:\t\TestsPLK.dll".
    strPolish = strPolish.substr(0, strPolish.rfind('.')) + "PLK.dll";
    // Loading as a data file maps the library's resources without running any of its code.
    HMODULE hPolish = LoadLibraryExA(strPolish.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, hPolish) << strPolish;
    // The first pass uses the built-in resources and the second the Polish library. Each DoModal
    // loads the dialog template from whichever handle is current.
    for (HINSTANCE hResources : { AfxGetInstanceHandle(), static_cast<HINSTANCE>(hPolish) }) {
        AfxSetResourceHandle(hResources);
        SetStartValues(0);
        std::vector<std::string> cut;
        m_user = [&](HWND hDialog) {
            for (int nId : anLabels) {
                HWND hLabel = GetDlgItem(hDialog, nId);
                const std::string strText = ItemText(hDialog, nId);
                RECT rectLabel, rectText;
                GetClientRect(hLabel, &rectLabel);
                rectText = rectLabel;
                HDC hdc = GetDC(hLabel);
                // The text is measured in the label's own font. Measuring in the DC's default font
                // would give other sizes.
                HGDIOBJ hOld = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessageA(hLabel, WM_GETFONT, 0, 0)));
                // DT_CALCRECT keeps the width and sets the height needed for the wrapped text. A
                // word too long for the line widens the rectangle.
                DrawTextA(hdc, strText.c_str(), -1, &rectText, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                SelectObject(hdc, hOld);
                ReleaseDC(hLabel, hdc);
                // An empty label counts as cut too. It means the string is missing in that
                // language.
                if (strText.empty() || rectText.right > rectLabel.right || rectText.bottom > rectLabel.bottom)
                    cut.push_back(strText);
            }
            return IDCANCEL;
        };
        // The result is ignored, because the callback always cancels.
        m_dialog.DoModal();
        EXPECT_EQ(std::vector<std::string>(), cut);
    }
    // The built-in resources are restored, so later tests do not load from the library that is
    // about to be freed.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    FreeLibrary(hPolish);
}

// Every change of a port field checks all four at once; the dialog stays open.
TEST_F(DeviceDialogs, PortFieldsAreCheckedAsTheyAreTyped)
{
    // These messages carry no string id, so the responder records their text.
    const struct { const char* pszTyped; std::string strMessage; } cases[] = {
        { "", "Please enter an integer." },
        { "65536", "Please enter an integer between 0 and 65535." },
    };
    for (const auto& c : cases) {
        SetStartValues(0);
        m_messages.clear();
        int nAsked = 0;
        m_user = [&](HWND hDialog) {
            // The first call types into the field, and the check fires on the change itself before
            // OK. The second call happens because OK left the dialog open. By then OK's own check
            // has added a second message.
            if (++nAsked == 1) {
                SetDlgItemTextA(hDialog, IDC_MODBUS_TCP_PORT, c.pszTyped);
                EXPECT_EQ(std::vector<std::string>({ c.strMessage }), m_messages) << "typed " << c.pszTyped;
                // OK keeps the dialog open while the field is wrong.
                return IDOK;
            }
            EXPECT_EQ(2u, m_messages.size());
            return IDCANCEL;
        };
        EXPECT_EQ(IDCANCEL, m_dialog.DoModal());
        EXPECT_EQ(2, nAsked);
    }
}

TEST_F(DeviceDialogs, PasswordOpensEmptyAndTakesAtMostFifteenCharacters)
{
    // m_strPassword is given a value first to show the dialog ignores it on opening.
    CPassword dialog;
    dialog.m_strPassword = "left from before";
    m_user = [](HWND hDialog) {
        EXPECT_EQ("", ItemText(hDialog, IDC_PASSWORD));
        EXPECT_EQ(ES_PASSWORD, GetWindowLongA(GetDlgItem(hDialog, IDC_PASSWORD), GWL_STYLE) & ES_PASSWORD);
        // One 'a' and twenty 'b's are typed. The field keeps 15 characters, 'a' and fourteen 'b's.
        SendDlgItemMessageA(hDialog, IDC_PASSWORD, WM_CHAR, 'a', 0);
        for (int i = 0; i < 20; ++i)
            SendDlgItemMessageA(hDialog, IDC_PASSWORD, WM_CHAR, 'b', 0);
        return IDOK;
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(CString("abbbbbbbbbbbbbb"), dialog.m_strPassword);
    // WipePassword must leave the string empty after the password has been read.
    dialog.WipePassword();
    EXPECT_TRUE(dialog.m_strPassword.IsEmpty());
}

} // namespace
