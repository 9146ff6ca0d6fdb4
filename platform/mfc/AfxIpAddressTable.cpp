/*
 * Fills a vector with the machine's IPv4 addresses from IP Helper's address table. The table is
 * asked for at most twice: first into a buffer the size of the bare table structure, then into one
 * of the size the first call reported.
 */
#include <winsock2.h>
#include "platform/mfc/AfxIpAddressTable.h"
#include <iphlpapi.h>

BOOL AfxGetIpAddressTable(std::vector<DWORD>& addresses)
{
    // Cleared first, so a FALSE return leaves the caller with no addresses.
    addresses.clear();
    ULONG nSize = sizeof(MIB_IPADDRTABLE);
    std::vector<BYTE> buffer(nSize);
    DWORD dwResult = ::GetIpAddrTable(reinterpret_cast<PMIB_IPADDRTABLE>(buffer.data()), &nSize, FALSE);
    // The table's size is known only after a first call; the buffer grows once.
    if (dwResult == ERROR_INSUFFICIENT_BUFFER) {
        buffer.resize(nSize);
        dwResult = ::GetIpAddrTable(reinterpret_cast<PMIB_IPADDRTABLE>(buffer.data()), &nSize, FALSE);
    }
    if (dwResult != NO_ERROR)
        return FALSE;
    const auto* pTable = reinterpret_cast<const MIB_IPADDRTABLE*>(buffer.data());
    for (DWORD i = 0; i < pTable->dwNumEntries; ++i)
        addresses.push_back(pTable->table[i].dwAddr);
    return TRUE;
}
