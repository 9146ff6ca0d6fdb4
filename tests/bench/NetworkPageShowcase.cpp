// Not a test: shows the serial page loaded from a simulated device, for
// scripts/show-serial-page to take a picture of.
//   serial_page_showcase tcp ADDRESS      over Modbus TCP from the lab's device
//   serial_page_showcase usb COM_NUMBER   over USB from the serial line's device
#include <winsock2.h>
#include "pages/serial/CConfigure_Network.h"
#include "platform/grid/CGridCtrl.h"
#include "res/resource.h"
#include "widgets/CommMode.h"
#include "support/MessagePump.h"
#include "support/PromptRecorder.h"
#include "support/SerialLab.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Another visible top-level window of the process: the progress dialog on its way out.
bool OtherWindowShown(HWND hHost)
{
    struct Search { HWND hHost; bool bFound; } search = {hHost, false};
    EnumWindows([](HWND hWnd, LPARAM lParam) -> BOOL {
        auto* pSearch = reinterpret_cast<Search*>(lParam);
        DWORD dwProcess = 0;
        GetWindowThreadProcessId(hWnd, &dwProcess);
        if (hWnd != pSearch->hHost && dwProcess == GetCurrentProcessId() && IsWindowVisible(hWnd))
            pSearch->bFound = true;
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.bFound;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const bool bUsb = std::strcmp(argv[1], "usb") == 0;
    std::atomic<int> nCommMode{bUsb ? COMM_MODE_USB : COMM_MODE_MODBUS_TCP};
    RegisterMainWindow(nCommMode);
    // A message would mean the load failed: say so instead of waiting for a user.
    const PromptRecorder answerer([](AfxUserPrompt& prompt) {
        if (prompt.kind != AfxPromptKind::MessageBox)
            return AfxLetDialogRun;
        std::fprintf(stderr, "message: %s\n", prompt.strText.GetString());
        std::exit(1);
        return IDOK;
    });

    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KT47SerialPageShowcase";
    RegisterClassA(&wc);
    HWND hHost = CreateWindowA(wc.lpszClassName, "KT47 serial page", WS_POPUP | WS_VISIBLE, 0, 0, 800, 420, nullptr,
                               nullptr, wc.hInstance, nullptr);
    CConfigure_Network page;
    if (!page.Create(CWnd::FromHandle(hHost)))
        return 1;
    page.ShowWindow(SW_SHOW);
    page.SetSelectedButton(3);
    if (bUsb) {
        SerialLab::SetConverters({{KT47_DESCRIPTION, KT47_USB_ID, std::atoi(argv[2])}});
        page.SetSerialPort(CString("COM ") + argv[2]);
        page.SetUsbLoadRequest(1);
    } else {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        page.SetDevice(inet_addr(argv[2]), 0, 502);
        page.SetTcpLoadRequest(1);
    }
    auto* pGrid = dynamic_cast<CGridCtrl*>(page.GetDlgItem(IDC_PAGE_GRID));
    const DWORD dwEnd = GetTickCount() + 20000;
    while (pGrid->GetItemText(ROW_TCP_PORT, 1).IsEmpty() || !pGrid->IsWindowVisible() || OtherWindowShown(hHost)) {
        if (GetTickCount() > dwEnd)
            return 1;
        PumpPending();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        PumpPending();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
}
