#include "support/ProgramPages.h"
#include "support/MessagePump.h"
#include "platform/mfc/CFrameWnd.h"
#include "res/resource.h"

namespace {

const int kGridHeaderHeight = 22;
const int kDeviceRowHeight = 18;

HWND ChildPane(HWND hMain, int nPane)
{
    HWND hSplitter = FindChild(hMain, AFX_IDW_PANE_FIRST);
    return hSplitter ? FindChild(hSplitter, AFX_IDW_PANE_FIRST + nPane) : nullptr;
}

} // namespace

HWND NavButton(HWND hMain, int nButton)
{
    HWND hLeft = ChildPane(hMain, 0);
    return hLeft ? FindChild(hLeft, nButton) : nullptr;
}

HWND ShownPage(HWND hMain)
{
    HWND hHost = ChildPane(hMain, 1);
    for (HWND hChild = hHost ? GetWindow(hHost, GW_CHILD) : nullptr; hChild; hChild = GetWindow(hChild, GW_HWNDNEXT))
        if (GetDlgCtrlID(hChild) == IDC_PAGE && IsWindowVisible(hChild))
            return hChild;
    return nullptr;
}

HWND ShownPageGrid(HWND hMain)
{
    HWND hPage = ShownPage(hMain);
    HWND hGrid = hPage ? GetDlgItem(hPage, IDC_PAGE_GRID) : nullptr;
    return hGrid && IsWindowVisible(hGrid) ? hGrid : nullptr;
}

int DeviceListRows(HWND hGrid)
{
    RECT rect = {};
    if (!hGrid || !GetWindowRect(hGrid, &rect))
        return 0;
    return (rect.bottom - rect.top - kGridHeaderHeight) / kDeviceRowHeight;
}

POINT DeviceListRow(int nRow)
{
    // A few pixels from the left, in the middle of the row's height.
    return POINT{ 8, kGridHeaderHeight + (nRow - 1) * kDeviceRowHeight + kDeviceRowHeight / 2 };
}

void ShowPage(HWND hMain, int nButton)
{
    if (HWND hButton = NavButton(hMain, nButton))
        ClickCentre(hButton);
}

namespace {

bool IsDialog(HWND hWnd)
{
    return ClassName(hWnd) == "#32770";
}

bool IsProgressDialog(HWND hWnd)
{
    return IsDialog(hWnd) && FindWindowExA(hWnd, nullptr, "msctls_progress32", nullptr) != nullptr;
}

} // namespace

HWND FindMessageBox(const RunningProgram& program)
{
    return program.FindTopWindowWhere([](HWND hWnd) { return IsDialog(hWnd) && !IsProgressDialog(hWnd); });
}

std::string WaitForPageOperation(const RunningProgram& program, bool bEndsWithMessage)
{
    // A page takes its request on its next tick; a busy machine may take long.
    PumpUntil([&] { return program.FindTopWindow(true) != nullptr; }, 30000);
    HWND hBox = nullptr;
    PumpUntil([&] { return (hBox = FindMessageBox(program)) != nullptr || !program.FindTopWindowWhere(IsProgressDialog); },
              60000);
    // The message follows the end of the progress dialog; one that the test
    // does not expect shows within a second.
    if (!hBox)
        PumpUntil([&] { return (hBox = FindMessageBox(program)) != nullptr; }, bEndsWithMessage ? 30000 : 1000);
    return hBox ? DialogMessage(hBox) : std::string();
}
