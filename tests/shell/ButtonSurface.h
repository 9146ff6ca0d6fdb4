/*
 * Gives a test an off-screen bitmap, compatible with the screen and selected into a memory DC.
 * Draw has a button paint itself there by calling its DrawItem directly with a whole-surface
 * DRAWITEMSTRUCT; Pixel and CountPixels read the result back. The DC and bitmap live as long as
 * the object, and copying is deleted so each is freed once.
 */
#pragma once
#include "platform/mfc/CButton.h"

// A memory picture that an owner-drawn button draws itself into, read back pixel by pixel.
class ButtonSurface
{
public:
    ButtonSurface(int nWidth, int nHeight)
        : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        HDC hScreen = ::GetDC(nullptr);
        m_hSurface = ::CreateCompatibleDC(hScreen);
        m_hPicture = ::CreateCompatibleBitmap(hScreen, nWidth, nHeight);
        ::ReleaseDC(nullptr, hScreen);
        ::SelectObject(m_hSurface, m_hPicture);
    }

    ~ButtonSurface()
    {
        ::DeleteDC(m_hSurface);
        ::DeleteObject(m_hPicture);
    }

    ButtonSurface(const ButtonSurface&) = delete;
    ButtonSurface& operator=(const ButtonSurface&) = delete;

    void Draw(CButton& button, UINT nState)
    {
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_BUTTON;
        item.CtlID = static_cast<UINT>(::GetDlgCtrlID(button.m_hWnd));
        item.itemAction = ODA_DRAWENTIRE;
        // nState goes in as the item state, so callers pass ODS_ flags to draw the pressed,
        // focused or disabled look.
        item.itemState = nState;
        item.hwndItem = button.m_hWnd;
        item.hDC = m_hSurface;
        ::SetRect(&item.rcItem, 0, 0, m_nWidth, m_nHeight);
        button.DrawItem(&item);
    }

    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_hSurface, x, y); }

    int CountPixels(COLORREF colour) const
    {
        int nCount = 0;
        // A pixel counts only on an exact colour match, so edge pixels of a near colour are not
        // included.
        for (int x = 0; x < m_nWidth; ++x)
            for (int y = 0; y < m_nHeight; ++y)
                nCount += Pixel(x, y) == colour;
        return nCount;
    }

private:
    int m_nWidth;
    int m_nHeight;
    HDC m_hSurface = nullptr;
    HBITMAP m_hPicture = nullptr;
};
