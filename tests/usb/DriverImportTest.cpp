/*
 * Checks that the running test program imports FTD2XX.dll by ordinal only, and that it uses
 * exactly the expected set of ordinals. It reads the program's own PE headers from its loaded base
 * address, walks the import descriptors to the one named FTD2XX.dll, and walks that descriptor's
 * thunks.
 */
#include "comm/CUsbConnection.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// The program must run with any driver library that has the same ordinals,
// so it names none of the library's operations.
TEST(DriverImport, TheDriverLibraryIsImportedByOrdinalOnly)
{
    const auto* pbyImage = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
    const auto* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pbyImage);
    // The loaded module begins with its DOS header, and e_lfanew is the offset from that base to
    // the NT headers.
    const auto* pNt = reinterpret_cast<const IMAGE_NT_HEADERS*>(pbyImage + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    ASSERT_NE(0u, imports.VirtualAddress);

    std::set<ULONGLONG> ordinals;
    bool bFound = false;
    // The descriptor array ends with an all-zero entry, so the walk stops at the first entry whose
    // Name is 0.
    for (const auto* pImport = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(pbyImage + imports.VirtualAddress);
         pImport->Name; ++pImport) {
        if (lstrcmpiA(reinterpret_cast<const char*>(pbyImage + pImport->Name), "FTD2XX.dll") != 0)
            continue;
        bFound = true;
        // At load time the table that FirstThunk names is overwritten with addresses, so the
        // lookup table is read when there is one.
        const DWORD dwThunks = pImport->OriginalFirstThunk ? pImport->OriginalFirstThunk : pImport->FirstThunk;
        for (const auto* pThunk = reinterpret_cast<const IMAGE_THUNK_DATA*>(pbyImage + dwThunks);
             pThunk->u1.Ordinal; ++pThunk) {
            EXPECT_TRUE(IMAGE_SNAP_BY_ORDINAL(pThunk->u1.Ordinal)) << "an import by name";
            ordinals.insert(IMAGE_ORDINAL(pThunk->u1.Ordinal));
        }
    }
    ASSERT_TRUE(bFound) << "FTD2XX.dll is not imported";
    // Comparing as sets ignores order, and an ordinal imported twice counts once.
    EXPECT_EQ((std::set<ULONGLONG>{1, 2, 3, 4, 7, 8, 17, 66, 70, 71, 80}), ordinals);
}

} // namespace
