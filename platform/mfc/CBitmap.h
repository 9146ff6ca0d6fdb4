#pragma once
#include "platform/mfc/CGdiObject.h"

class CDC;

class CBitmap : public CGdiObject
{
public:
    CBitmap() = default;

    // From the current resource module, so a language library can bring its own.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitmap) const { return GetObject(sizeof(BITMAP), pBitmap); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    static CBitmap* FromHandle(HBITMAP hBitmap);
};
