#pragma once
#include "comm/CEthernetConnection.h"
#include "comm/CUsbConnection.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CString.h"
#include <atomic>
#include <mutex>

class CGridCtrl;
class CPageButton;
class CProgres;

// The device list's file-level state: one set for every object of the class,
// shared by the class's source files and its search workers, defined in
// CFinder.cpp. Not for other pages.
namespace device_list {

extern CEthernetConnection g_listConnection;
extern CUsbConnection g_listUsb;
extern std::atomic<int> g_nListButton;
extern std::atomic<int> g_bAutoSearchDone;
extern std::atomic<int> g_bSearchFailed;
extern std::atomic<int> g_bUsbSearchRequest;
extern std::atomic<int> g_bDeviceShown;
extern std::atomic<int> g_bDownloadRunning;
extern std::atomic<int> g_nSelectedDevice;
extern std::atomic<int> g_nRunningSearches;
// Set when the main window starts to close, before the search socket goes: a
// worker woken by that must not take it for the end of its search.
extern std::atomic<int> g_bClosing;
extern CGridCtrl* g_pListTitleGrid;
extern CGridCtrl* g_pDeviceGrid;
extern CRect g_rectDeviceGrid;
extern CPageButton g_arrListButtons[4];
extern CProgres g_dlgSearchProgress;
// Held by a search worker for its whole run: one search at a time on the shared
// socket, table and grid (a command may start one while another still collects).
extern std::mutex g_lockSearch;

// The selected device's text is written by a worker and read by the page.
CString GetSelectedDeviceText();
void SetSelectedDeviceText(const CString& strText);

CPageButton& RefreshButton();

// Whether a worker may still touch the page's windows.
bool IsPageOpen();

} // namespace device_list
