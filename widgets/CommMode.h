#pragma once
#include <windows.h>
#include <atomic>

// The pages and their workers read the communication mode and whether the main
// window still stands through here, never through the frame itself.

constexpr int COMM_MODE_USB = 0;
constexpr int COMM_MODE_MODBUS_TCP = 1;

// The main window's mode; COMM_MODE_MODBUS_TCP when there is no main window.
int GetCommMode();

// TRUE from the main window's creation until its destruction begins; a worker
// checks it before it touches a page.
BOOL IsMainWindowAlive();

// For the main window only: it registers the mode it keeps when it is created
// and withdraws it as its destruction begins, after which nothing reads it.
void RegisterMainWindow(const std::atomic<int>& nCommMode);
void UnregisterMainWindow(const std::atomic<int>& nCommMode);
