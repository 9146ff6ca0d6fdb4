#pragma once
#include "platform/grid/GridDefs.h"
#include <vector>
#include <windows.h>

// A plain top-level window to hold grids under test; it records the grid
// notifications that reach a parent and pumps the test thread's messages.
class GridTestParent
{
public:
    struct Click
    {
        UINT nCode;
        UINT_PTR nId;
        int nRow;
        int nCol;
    };

    GridTestParent(int nWidth = 800, int nHeight = 600);
    ~GridTestParent();
    GridTestParent(const GridTestParent&) = delete;
    GridTestParent& operator=(const GridTestParent&) = delete;

    HWND GetHwnd() const { return m_hWnd; }
    std::vector<Click> m_aClicks;

    static void PumpMessages();

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    HWND m_hWnd = nullptr;
};

// Watches the messages a window gets, before its own procedure, and records
// every GVN_ENDLABELEDIT that reaches it.
class EndEditSpy
{
public:
    struct Report
    {
        int nRow;
        int nCol;
        CString strText;
        LPARAM lKey;
    };

    explicit EndEditSpy(HWND hWnd);
    ~EndEditSpy();
    EndEditSpy(const EndEditSpy&) = delete;
    EndEditSpy& operator=(const EndEditSpy&) = delete;

    std::vector<Report> m_aReports;

private:
    static LRESULT CALLBACK SpyProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    HWND m_hWnd;
    WNDPROC m_pfnOriginal;
};
