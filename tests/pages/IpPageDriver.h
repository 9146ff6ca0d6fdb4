#pragma once
// Drives the IP page through its real window, as a user would: a main window
// with the page in it, the communication mode, clicks, and the answers to
// message boxes (the progress dialog runs on its own).
#include "support/LabControl.h"
#include "support/SerialLab.h"
#include "pages/ip/CConfigure_IP.h"
#include "pages/ip/IpPageState.h"
#include "widgets/CommMode.h"
#include "support/MessagePump.h"
#include "support/PromptRecorder.h"
#include "res/resource.h"
#include <atomic>

class IpPageDriver
{
public:
    static constexpr int PORT = 502;
    static constexpr DWORD OPERATION_WAIT_MS = 30000;

    IpPageDriver()
    {
        RegisterMainWindow(m_nMode);
        m_parent.CreateEx(0, AfxRegisterWndClass(0), "KT47Config", WS_POPUP | WS_VISIBLE, 0, 0, 800, 440, nullptr,
                          nullptr);
        m_page.Create(&m_parent);
        m_page.MoveWindow(0, 0, 800, 440);
        m_page.ShowWindow(SW_SHOW);
        m_page.SetSelectedButton(2);
    }

    ~IpPageDriver()
    {
        PumpUntil([&] { return !ProgressUp(); }, OPERATION_WAIT_MS);
        m_page.DestroyWindow();
        m_parent.DestroyWindow();
        UnregisterMainWindow(m_nMode);
    }

    bool Built() const { return m_page.GetSafeHwnd() != nullptr; }

    void UseTcp(DWORD dwAddress)
    {
        m_nMode = COMM_MODE_MODBUS_TCP;
        m_page.SetDevice(dwAddress, 0, PORT);
    }

    void UseUsb(int nDevice)
    {
        m_nMode = COMM_MODE_USB;
        SerialLab::SetConverters({{KT47_DESCRIPTION, KT47_USB_ID, SerialLab::ComPort(nDevice)}});
        m_page.SetSerialPort(SerialLab::PortText(nDevice).c_str());
    }

    // The message boxes shown so far, by string id.
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> ids;
        for (const AfxUserPrompt& prompt : m_prompts.Prompts()) {
            if (prompt.kind == AfxPromptKind::MessageBox)
                ids.push_back(prompt.nTextId);
        }
        return ids;
    }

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
        if (m_nMode == COMM_MODE_MODBUS_TCP)
            m_page.SetTcpLoadRequest(1);
        else
            m_page.SetUsbLoadRequest(1);
        return PumpUntil(Loaded, OPERATION_WAIT_MS);
    }

    // A plain click leaves the button with the focus and nothing else; a
    // pressed state may be added.
    void Click(UINT nId, int nSlot, BOOL bHeldDown = FALSE)
    {
        CPageButton& button = ip_page::g_arrButtons[nSlot];
        button.SetFocus();
        if (bHeldDown)
            button.SendMessage(BM_SETSTATE, TRUE);
        m_page.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(button.GetSafeHwnd()));
        if (bHeldDown)
            button.SendMessage(BM_SETSTATE, FALSE);
    }

    std::atomic<int> m_nMode{COMM_MODE_MODBUS_TCP};
    std::atomic<int> m_nOkCancelAnswer{IDOK};
    PromptRecorder m_prompts{[this](AfxUserPrompt& prompt) {
        if (prompt.kind == AfxPromptKind::Dialog)
            return AfxLetDialogRun;
        return (prompt.nType & MB_OKCANCEL) ? m_nOkCancelAnswer.load() : IDOK;
    }};
    CWnd m_parent;
    CConfigure_IP m_page;
};
