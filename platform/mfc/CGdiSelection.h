#pragma once
#include <windows.h>

// Selects a GDI object into a DC for the holder's life and puts back the one
// it replaced, whatever way the scope is left. A null object selects nothing.
class CGdiSelection
{
public:
    CGdiSelection(HDC hDC, HGDIOBJ hObject)
        : m_hDC(hDC), m_hOld(hDC && hObject ? ::SelectObject(hDC, hObject) : nullptr)
    {
    }
    ~CGdiSelection()
    {
        if (m_hOld)
            ::SelectObject(m_hDC, m_hOld);
    }
    CGdiSelection(const CGdiSelection&) = delete;
    CGdiSelection& operator=(const CGdiSelection&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};
