// Times the grid with a full device list: 256 rows of 7 columns filled (from
// this thread and from a worker, as the search does), auto-sized, sorted and
// painted. Prints one line per step.
#include "support/GridTestParent.h"
#include "platform/grid/CGridCtrl.h"
#include <chrono>
#include <cstdio>
#include <process.h>

namespace {

// The grid gets these rows on top of its single header row, so after a fill GetRowCount() is kRows
// + 1.
const int kRows = 256;
const int kCols = 7;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Appends kRows rows after whatever rows exist. It is run once on the grid's own thread and once
// on a worker, with the same calls, so the two timings compare.
void FillRows(CGridCtrl* pGrid)
{
    for (int r = 0; r < kRows; ++r) {
        const int nRow = pGrid->InsertRow(nullptr);
        char szText[64];
        // The r * 37 keeps column 2 out of order, so the sort below has work to do. For example, r
        // = 3 gives "00:0b:6f:03:00:01", while r = 7 wraps to "00:0b:03:07:00:01".
        wsprintfA(szText, "00:0b:%02x:%02x:00:01", (r * 37) & 0xFF, r & 0xFF);
        pGrid->SetItemText(nRow, 2, szText);
        wsprintfA(szText, "198.18.%d.%d", r / 200, r % 200 + 1);
        pGrid->SetItemText(nRow, 3, szText);
        pGrid->SetItemText(nRow, 0, "12345678");
        pGrid->SetItemText(nRow, 1, "LOGGER");
        pGrid->SetItemText(nRow, 4, "255.255.255.0");
        pGrid->SetItemText(nRow, 5, "198.18.0.254");
        pGrid->SetItemText(nRow, 6, "1.02.3");
    }
}

// The grid pointer stays valid for the whole thread, because main waits for the thread to end
// before it touches the grid again.
unsigned __stdcall FillThreadProc(void* pArg)
{
    FillRows(static_cast<CGridCtrl*>(pArg));
    return 0;
}

// Brings the grid back to the header row alone, so each fill timing starts from the same empty
// grid. The column count is set before the header texts are written.
void Prepare(CGridCtrl& grid)
{
    grid.DeleteAllItems();
    grid.SetColumnCount(kCols);
    grid.SetFixedRowCount(1);
    const char* const apszHeaders[kCols] = {"Serial No.", "Name", "MAC Address", "IP Address", "Subnet Mask",
                                            "Gateway", "Version No."};
    for (int c = 0; c < kCols; ++c)
        grid.SetItemText(0, c, apszHeaders[c]);
}

} // namespace

int main()
{
    GridTestParent parent(1000, 800);
    CGridCtrl grid;
    grid.Create(CRect(0, 50, 900, 750), CWnd::FromHandle(parent.GetHwnd()), 106, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    grid.SetListMode(TRUE);
    grid.SetEditable(FALSE);

    Prepare(grid);
    auto start = Clock::now();
    FillRows(&grid);
    std::printf("fill %d x %d on the grid's thread: %8.2f ms\n", kRows, kCols, MillisecondsSince(start));

    Prepare(grid);
    start = Clock::now();
    HANDLE hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, FillThreadProc, &grid, 0, nullptr));
    // Waits for the thread while still pumping. Any message the worker's grid calls send to the
    // window is handled only while this thread dispatches; otherwise both threads could block.
    while (::MsgWaitForMultipleObjects(1, &hThread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
        GridTestParent::PumpMessages();
    ::CloseHandle(hThread);
    std::printf("fill %d x %d from a worker:       %8.2f ms\n", kRows, kCols, MillisecondsSince(start));

    start = Clock::now();
    grid.AutoSizeColumns();
    std::printf("auto-size all columns:            %8.2f ms\n", MillisecondsSince(start));

    start = Clock::now();
    // Sorts by the MAC column, ascending.
    grid.SortTextItems(2, TRUE);
    std::printf("sort by column 2:                 %8.2f ms\n", MillisecondsSince(start));

    start = Clock::now();
    // CWnd::RedrawWindow defaults include RDW_UPDATENOW, so the paint happens inside the timed
    // call.
    grid.RedrawWindow();
    std::printf("paint:                            %8.2f ms\n", MillisecondsSince(start));

    HDC hScreen = ::GetDC(nullptr);
    HDC hdc = ::CreateCompatibleDC(hScreen);
    // The 900 x 700 bitmap matches the grid's rectangle, 0,50 to 900,750.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 900, 700);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hBitmap);
    start = Clock::now();
    // Paints ten times into the memory DC, away from the screen, and prints the mean.
    for (int i = 0; i < 10; ++i)
        grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT);
    std::printf("paint into a memory DC (mean):    %8.2f ms\n", MillisecondsSince(start) / 10);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hdc);
    grid.DestroyWindow();
    return 0;
}
