/*
 * Declares the DC wrapper used by drawing code. Most drawing members are one-line inline forwards
 * to the GDI function of the same name on m_hDC. Ownership, object selection, fills and text
 * measurement are defined out of line. The view hooks let a shared registry point one wrapper at
 * different handles.
 */
#pragma once
#include "platform/mfc/CBitmap.h"
#include "platform/mfc/CBrush.h"
#include "platform/mfc/CFont.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CPen.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CString.h"
#include <windows.h>

// A drawing surface. A DC made here (CreateCompatibleDC) is deleted with the
// object; one attached from elsewhere is only borrowed.
class CDC : public CObject
{
public:
    CDC() = default;
    ~CDC() override;
    // Copies are blocked because two copies would both delete the same owned DC.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Lets a CDC be passed wherever a raw HDC is expected.
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }

    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    static CDC* FromHandle(HDC hDC);

    CPen* SelectObject(CPen* pPen);
    CBitmap* SelectObject(CBitmap* pBitmap);

    COLORREF SetTextColor(COLORREF cr) { return ::SetTextColor(m_hDC, cr); }
    COLORREF SetBkColor(COLORREF cr) { return ::SetBkColor(m_hDC, cr); }
    int SetBkMode(int nMode) { return ::SetBkMode(m_hDC, nMode); }

    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }

    // Leaves the background colour set to the fill colour, as text drawn next relies on.
    void FillSolidRect(LPCRECT prc, COLORREF cr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF cr);
    void Draw3dRect(LPCRECT prc, COLORREF crTopLeft, COLORREF crBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight);
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
    {
        return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
    }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL TransparentBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                        int nSrcHeight, UINT crTransparent);
    BOOL GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode);
    BOOL DrawFrameControl(LPRECT prc, UINT nType, UINT nState) { return ::DrawFrameControl(m_hDC, prc, nType, nState); }

    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF SetPixel(int x, int y, COLORREF cr) { return ::SetPixel(m_hDC, x, y, cr); }

    int DrawText(LPCSTR pszText, int nCount, LPRECT prc, UINT nFormat)
    {
        return ::DrawTextA(m_hDC, pszText, nCount, prc, nFormat);
    }
    // Passes the CString's stored length as the count.
    int DrawText(const CString& str, LPRECT prc, UINT nFormat) { return DrawText(str, str.GetLength(), prc, nFormat); }
    CSize GetTextExtent(LPCSTR pszText, int nCount) const;
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }

    // For AfxHandleViews.
    void AttachView(HDC hDC) { m_hDC = hDC; }
    // These hooks only swap the handle and leave m_bOwnsDC alone, so a wrapper handed out by the
    // registry does not take on deleting the DC.
    void DetachView() { m_hDC = nullptr; }

    // Public, and null until a DC is created or attached. The drawing wrappers pass it on without
    // checking it.
    HDC m_hDC = nullptr;

protected:
    // Set only by CreateCompatibleDC; it decides whether DeleteDC calls ::DeleteDC.
    bool m_bOwnsDC = false;

private:
    // Shared by both SelectObject overloads; returns the raw handle of the object that was
    // selected before.
    HGDIOBJ Select(HGDIOBJ hObject);
};
