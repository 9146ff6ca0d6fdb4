#pragma once
// Drives the IP page through its real window in the page host, as a user
// would: the communication mode, clicks, and the answers to message boxes
// (the progress dialog runs on its own).
#include "support/LabControl.h"
#include "support/SerialLab.h"
#include "support/PageHost.h"
#include "pages/ip/CConfigure_IP.h"
#include "pages/ip/IpPageState.h"
#include "widgets/CommMode.h"
#include "support/MessagePump.h"
#include "res/resource.h"

class IpPageDriver
{
public:
    static constexpr int PORT = 502;
    static constexpr DWORD OPERATION_WAIT_MS = 30000;

    IpPageDriver() { m_host.Open(m_page, IDC_NAV_ETHERNET); }

    ~IpPageDriver() { PumpUntil([&] { return !ProgressUp(); }, OPERATION_WAIT_MS); }

    bool Built() const { return m_page.GetSafeHwnd() != nullptr; }

    void UseTcp(DWORD dwAddress)
    {
        m_host.SetCommMode(COMM_MODE_MODBUS_TCP);
        m_bUsb = false;
        m_page.SetDevice(dwAddress, 0, PORT);
    }

    void UseUsb(int nDevice)
    {
        m_host.SetCommMode(COMM_MODE_USB);
        m_bUsb = true;
        SerialLab::SetConverters({{KT47_DESCRIPTION, KT47_USB_ID, SerialLab::ComPort(nDevice)}});
        m_page.SetSerialPort(SerialLab::PortText(nDevice).c_str());
    }

    // The message boxes shown so far, by string id.
    std::vector<UINT> Messages() const { return m_host.Messages(); }

    static bool ProgressUp()
    {
        return ip_page::g_dlgProgress.m_hWnd && ::IsWindowVisible(ip_page::g_dlgProgress.m_hWnd);
    }
    static bool ControlsShown()
    {
        return ::IsWindowVisible(ip_page::g_arrButtons[ip_page::BUTTON_LOAD].m_hWnd) != FALSE;
    }
    static bool Idle() { return !ProgressUp() && ControlsShown(); }
    static CString Value(int nRow) { return ip_page::g_pGrid->GetItemText(nRow, 1); }
    static void SetValue(int nRow, LPCSTR pszText) { ip_page::g_pGrid->SetItemText(nRow, 1, pszText); }
    static bool Loaded() { return !Value(IP_ROW_MAC_ADDRESS).IsEmpty() && Idle(); }

    // Until the operation has said what it says and given the page back.
    bool WaitForMessages(size_t nCount) const
    {
        return PumpUntil([&] { return Messages().size() >= nCount && Idle(); }, OPERATION_WAIT_MS);
    }

    bool LoadByRequest()
    {
        if (m_bUsb)
            m_page.SetUsbLoadRequest(1);
        else
            m_page.SetTcpLoadRequest(1);
        return PumpUntil(Loaded, OPERATION_WAIT_MS);
    }

    // A click leaves the button with the focus and nothing else. Held down,
    // the button gets the command with its pressed state added.
    void Click(int nSlot, BOOL bHeldDown = FALSE)
    {
        CPageButton& button = ip_page::g_arrButtons[nSlot];
        if (!bHeldDown) {
            PageHost::Click(button.GetSafeHwnd());
            return;
        }
        button.SetFocus();
        button.SendMessage(BM_SETSTATE, TRUE);
        m_page.SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED),
                           reinterpret_cast<LPARAM>(button.GetSafeHwnd()));
        button.SendMessage(BM_SETSTATE, FALSE);
    }

    PageHost m_host;
    CConfigure_IP m_page;

private:
    bool m_bUsb = false;
};
