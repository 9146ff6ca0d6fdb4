#pragma once
#include "platform/mfc/CObject.h"
#include <new>
#include <vector>
#include <windows.h>

// Storage for one element, zero-filled. Out of line, so that the compiler
// cannot drop the clearing as dead before the element's construction.
void* AfxAllocateZeroed(size_t nSize);
void AfxFreeStorage(void* pStorage);

// A growable array. Each element lives in storage that is zero-filled before
// the element is constructed, so members its constructor leaves alone start at
// 0; and elements never move, so windows held in the array keep their address.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    ~CArray() override { RemoveAll(); }
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }

    // nGrowBy is accepted for compatibility; growth is by element.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        (void)nGrowBy;
        const size_t nOldCount = m_items.size();
        const size_t nNewCount = nNewSize > 0 ? static_cast<size_t>(nNewSize) : 0;
        for (size_t i = nNewCount; i < nOldCount; ++i)
            Destroy(m_items[i]);
        m_items.resize(nNewCount, nullptr);
        for (size_t i = nOldCount; i < nNewCount; ++i)
            m_items[i] = Construct();
    }
    void RemoveAll()
    {
        for (TYPE* pItem : m_items)
            Destroy(pItem);
        m_items.clear();
    }

    const TYPE& GetAt(INT_PTR nIndex) const { return *m_items.at(static_cast<size_t>(nIndex)); }
    TYPE& GetAt(INT_PTR nIndex) { return *m_items.at(static_cast<size_t>(nIndex)); }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { GetAt(nIndex) = newElement; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex >= GetSize())
            SetSize(nIndex + 1);
        SetAt(nIndex, newElement);
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        const INT_PTR nIndex = GetSize();
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }

private:
    static TYPE* Construct()
    {
        return new (AfxAllocateZeroed(sizeof(TYPE))) TYPE;
    }
    static void Destroy(TYPE* pItem)
    {
        pItem->~TYPE();
        AfxFreeStorage(pItem);
    }

    std::vector<TYPE*> m_items;
};
