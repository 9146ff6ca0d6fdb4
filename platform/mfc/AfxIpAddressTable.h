#pragma once
#include <windows.h>
#include <vector>

// The machine's IPv4 addresses in the order IP Helper lists them, each in
// network byte order. FALSE when the table cannot be had.
BOOL AfxGetIpAddressTable(std::vector<DWORD>& addresses);
