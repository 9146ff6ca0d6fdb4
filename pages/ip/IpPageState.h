#pragma once
#include "comm/CCommonWnds.h"
#include "comm/CEthernetConnection.h"
#include "comm/CUsbConnection.h"
#include "pages/shared/ConfigPageState.h"
#include "pages/ip/IpSettingsForm.h"
#include "pages/shared/PageOperation.h"
#include "platform/grid/CGridCtrl.h"
#include "widgets/CPageButton.h"
#include "widgets/CProgresLong.h"

// The IP page's file-level state: one set for every object of the class,
// shared by the class's source files and its workers, defined in
// CConfigure_IP.cpp. Not for other pages.
namespace ip_page {

// Timers of the page window.
enum
{
    TIMER_REQUESTS = 2,
    TIMER_DHCP_CHOICE = 3,
    TIMER_DEFAULT_MAC_WAIT = 6,
    TIMER_LOAD_WAIT = 7,
    TIMER_SAVE_WAIT = 8,
};

// Elements 1 to 4 of g_arrButtons.
enum
{
    BUTTON_SAVE = 1,
    BUTTON_RESTART = 2,
    BUTTON_DEFAULT_MAC = 3,
    BUTTON_LOAD = 4,
    BUTTON_SLOTS = 5,
};

extern ConfigPageState g_page;
extern CGridCtrl* g_pGrid;
extern CGridCtrl* g_pTitleGrid;
extern CPageButton g_arrButtons[BUTTON_SLOTS];
extern CProgresLong g_dlgProgress;
extern CRect g_rectGrid;
extern BYTE g_abySaveBlock[IP_SAVE_BLOCK_SIZE];
extern CEthernetConnection g_connection;
extern CCommonWnds g_common;
extern CUsbConnection g_usb;
extern PageOperation g_operation;

} // namespace ip_page
