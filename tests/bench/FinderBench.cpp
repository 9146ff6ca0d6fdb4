// Times the device list page in the whole program: from the Refresh click that
// requests a search to the first paint of the device grid once it holds a row
// for every simulated device. Prints the figures and judges nothing; run by
// scripts/bench-search in the lab, after the bare transport's figures.
#include "support/LabControl.h"
#include "support/MessagePump.h"
#include "pages/device_list/CFinder.h"
#include "platform/grid/CGridCtrl.h"
#include "platform/mfc/AfxUserPrompt.h"
#include "shell/CConfigApp.h"
#include "shell/CMainFrame.h"
#include "shell/CRightListView.h"
#include "res/resource.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

CGridCtrl* g_pGrid = nullptr;
WNDPROC g_pfnGridProc = nullptr;
int g_nRowsWanted = 0;
bool g_bPainted = false;
Clock::time_point g_tPainted;

// The grid's own paint first; then whether that picture held every row.
LRESULT CALLBACK NotePaint(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CallWindowProcA(g_pfnGridProc, hWnd, nMsg, wParam, lParam);
    if (nMsg == WM_PAINT && !g_bPainted && g_pGrid->GetRowCount() >= g_nRowsWanted) {
        g_bPainted = true;
        g_tPainted = Clock::now();
    }
    return lResult;
}

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

int EnvironmentNumber(const char* pszName, int nDefault)
{
    const char* pszValue = std::getenv(pszName);
    return pszValue ? std::atoi(pszValue) : nDefault;
}

} // namespace

// The program reads its command line as a document to open: the figures come
// from the environment.
int main()
{
    const int nDevices = EnvironmentNumber("KT47_BENCH_DEVICES", 256);
    const int nRounds = EnvironmentNumber("KT47_BENCH_ROUNDS", 3);
    LabControl lab;
    lab.Reset(nDevices);
    // The progress dialog runs as for the user; every message is answered OK.
    AfxSetUserResponder([](AfxUserPrompt& prompt) {
        if (prompt.kind == AfxPromptKind::Dialog)
            return AfxLetDialogRun;
        std::fprintf(stderr, "bench_finder: message %u %s\n", prompt.nTextId, prompt.strText.GetString());
        return IDOK;
    });
    if (!g_app.InitInstance()) {
        std::fprintf(stderr, "bench_finder: the program did not start\n");
        return 1;
    }
    if (!PumpUntil([] { return CFinder::IsAutoSearchDone() != 0 && CFinder::GetRunningSearches() == 0; }, 60000)) {
        std::fprintf(stderr, "bench_finder: the automatic search did not end\n");
        return 1;
    }

    CFinder& page = g_pMainFrame->GetRightView()->m_wndFinder;
    g_pGrid = static_cast<CGridCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(page.m_hWnd, IDC_PAGE_GRID)));
    HWND hRefresh = GetDlgItem(page.m_hWnd, IDC_REFRESH);
    g_nRowsWanted = nDevices + 1;
    g_pfnGridProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(g_pGrid->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NotePaint)));

    int nAllListed = 1;
    for (int nRound = 1; nRound <= nRounds; ++nRound) {
        // Emptied first, so that only this search's rows count.
        g_pGrid->DeleteAllItems();
        g_bPainted = false;
        const Clock::time_point tRequest = Clock::now();
        SendMessageA(hRefresh, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageA(hRefresh, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        PumpUntil([] { return CFinder::GetRunningSearches() == 0 && g_bPainted; }, 60000);
        const Clock::time_point tEnd = Clock::now();
        const int nRows = g_pGrid->GetRowCount() - 1;
        nAllListed = nAllListed && g_bPainted && nRows == nDevices;
        std::printf("page round %d: %d of %d devices listed; search request to the grid painted with all rows "
                    "%.0f ms; to the end of the search worker %.0f ms\n",
                    nRound, nRows, nDevices, g_bPainted ? Milliseconds(g_tPainted - tRequest) : -1.0,
                    Milliseconds(tEnd - tRequest));
        std::fflush(stdout);
    }
    SendMessageA(g_pMainFrame->m_hWnd, WM_CLOSE, 0, 0);
    return nAllListed ? 0 : 2;
}
