#pragma once
#include "comm/CCommonWnds.h"
#include "comm/CEthernetConnection.h"
#include "pages/data/ChannelTables.h"
#include "platform/grid/CGridCtrl.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CProgressCtrl.h"
#include <atomic>

// The data presentation page's file-level state: one set for every object of
// the class, shared by the class's source files and its workers, defined in
// CData_Presentation.cpp. Not for other pages.
namespace data_page {

extern std::atomic<DWORD> g_dwDataIp;
extern std::atomic<int> g_nDataButton;
extern std::atomic<int> g_bDataLoadRequest;
extern std::atomic<int> g_bDataValuesRequest;
extern int g_nDataTransaction;
extern int g_nDataRows;
extern int g_nUnitIndex;
extern int g_nNameIndex;
extern CGridCtrl* g_pDataGrid;
extern CGridCtrl* g_pDataTitleGrid;

// Set while a load or a refresh holds the page's connection: one at a time.
extern std::atomic<bool> g_bDataReading;

extern CEthernetConnection g_presentationConnection;
extern CProgressCtrl g_progressData;
extern CEdit g_editLoading;
extern ChannelTables g_channelTables;
extern CCommonWnds g_presentationCommon;

constexpr int kDataPort = 502;
constexpr UINT kDataButton = 5;

// The transaction number of the page's next read.
int NextDataTransaction();
// Workers touch the page's windows only while the program's main window lives.
bool MayTouchDataPage();
void ShowDataProgress(BOOL bShow);

} // namespace data_page
