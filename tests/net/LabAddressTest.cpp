#include <winsock2.h>
#include "platform/mfc/AfxIpAddressTable.h"
#include <gtest/gtest.h>

namespace {

// Runs before every test that opens a socket: the program must see nothing but
// the lab, or a search would go out on a real network.
TEST(Lab, AddressTableHoldsOnlyTheLabAndLoopback)
{
    std::vector<DWORD> addresses;
    ASSERT_TRUE(AfxGetIpAddressTable(addresses));
    bool bLab = false;
    for (const DWORD dwAddress : addresses) {
        const DWORD dwHost = ntohl(dwAddress);
        const bool bLoopback = dwHost == INADDR_LOOPBACK;
        const bool bLabAddress = (dwHost & 0xFFFE0000) == 0xC6120000;   // 198.18.0.0/15
        in_addr address;
        address.s_addr = dwAddress;
        EXPECT_TRUE(bLoopback || bLabAddress) << "address " << inet_ntoa(address);
        bLab = bLab || bLabAddress;
    }
    EXPECT_TRUE(bLab) << "the lab's address is missing";
}

} // namespace
