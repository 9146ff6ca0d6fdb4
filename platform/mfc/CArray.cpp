/*
 * Allocates zero-filled raw storage for one array element, and frees it with operator delete.
 */
#include "platform/mfc/CArray.h"
#include <cstring>

void* AfxAllocateZeroed(size_t nSize)
{
    void* pStorage = ::operator new(nSize);
    std::memset(pStorage, 0, nSize);
    return pStorage;
}

void AfxFreeStorage(void* pStorage)
{
    ::operator delete(pStorage);
}
