#pragma once
#include "comm/CEthernetConnection.h"
#include "comm/CUsbConnection.h"
#include "pages/shared/ConfigPageState.h"
#include "pages/shared/PageOperation.h"
#include "platform/grid/CGridCtrl.h"
#include "widgets/CPageButton.h"
#include "widgets/CProgresLong.h"
#include <atomic>

// The serial page's file-level state: one set for every object of the class,
// shared by the class's source files and its workers, defined in
// CConfigure_Network.cpp. Not for other pages.
namespace serial_page {

enum TimerId
{
    TIMER_REQUESTS = 4,
    TIMER_LOAD_WAIT = 7,
    TIMER_SAVE_WAIT = 8,
};
const UINT REQUEST_PERIOD_MS = 1000;

// Built on first use: page objects elsewhere call the setters during static
// construction, before this file's own objects would be.
ConfigPageState& State();

extern CGridCtrl* g_pGrid;
extern CGridCtrl* g_pTitleGrid;
// Elements 1 to 3 are the buttons 1110 to 1112.
extern CPageButton g_arrButtons[4];
extern CProgresLong g_dlgProgress;
extern CRect g_rectGrid;
// The form shows what one complete load read, so a save may write the other
// rates back from that read; it follows the form, whichever object empties it.
extern std::atomic<BOOL> g_bValuesLoaded;
extern CEthernetConnection g_connection;
extern CUsbConnection g_usb;
extern PageOperation g_operation;

} // namespace serial_page
