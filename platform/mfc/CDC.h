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
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }

    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    static CDC* FromHandle(HDC hDC);

    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectStockObject(int nIndex);
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }

    COLORREF SetTextColor(COLORREF cr) { return ::SetTextColor(m_hDC, cr); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF cr) { return ::SetBkColor(m_hDC, cr); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int nMode) { return ::SetBkMode(m_hDC, nMode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT pt) { return MoveTo(pt.x, pt.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT pt) { return LineTo(pt.x, pt.y); }
    BOOL Rectangle(LPCRECT prc) { return ::Rectangle(m_hDC, prc->left, prc->top, prc->right, prc->bottom); }

    // Leaves the background colour set to the fill colour, as text drawn next relies on.
    void FillSolidRect(LPCRECT prc, COLORREF cr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF cr);
    void FillRect(LPCRECT prc, CBrush* pBrush) { ::FillRect(m_hDC, prc, *pBrush); }
    void FrameRect(LPCRECT prc, CBrush* pBrush) { ::FrameRect(m_hDC, prc, *pBrush); }
    void Draw3dRect(LPCRECT prc, COLORREF crTopLeft, COLORREF crBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight);
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
    {
        return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
    }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);
    BOOL TransparentBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                        int nSrcHeight, UINT crTransparent);
    BOOL GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode);
    BOOL DrawFrameControl(LPRECT prc, UINT nType, UINT nState) { return ::DrawFrameControl(m_hDC, prc, nType, nState); }
    BOOL DrawEdge(LPRECT prc, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, prc, nEdge, nFlags); }
    BOOL DrawFocusRect(LPCRECT prc) { return ::DrawFocusRect(m_hDC, prc); }

    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT pt) const { return GetPixel(pt.x, pt.y); }
    COLORREF SetPixel(int x, int y, COLORREF cr) { return ::SetPixel(m_hDC, x, y, cr); }
    COLORREF SetPixel(POINT pt, COLORREF cr) { return SetPixel(pt.x, pt.y, cr); }

    int DrawText(LPCSTR pszText, int nCount, LPRECT prc, UINT nFormat)
    {
        return ::DrawTextA(m_hDC, pszText, nCount, prc, nFormat);
    }
    int DrawText(const CString& str, LPRECT prc, UINT nFormat) { return DrawText(str, str.GetLength(), prc, nFormat); }
    BOOL TextOut(int x, int y, const CString& str) { return ::TextOutA(m_hDC, x, y, str, str.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT prc, const CString& str, const int* pDx = nullptr)
    {
        return ::ExtTextOutA(m_hDC, x, y, nOptions, prc, str, str.GetLength(), pDx);
    }
    CSize GetTextExtent(LPCSTR pszText, int nCount) const;
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
    BOOL GetTextMetrics(TEXTMETRICA* pMetrics) const { return ::GetTextMetricsA(m_hDC, pMetrics); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }
    int IntersectClipRect(LPCRECT prc) { return ::IntersectClipRect(m_hDC, prc->left, prc->top, prc->right, prc->bottom); }
    int SelectClipRgn(HRGN hRgn) { return ::SelectClipRgn(m_hDC, hRgn); }
    int GetClipBox(LPRECT prc) const { return ::GetClipBox(m_hDC, prc); }

    // For AfxHandleViews.
    void AttachView(HDC hDC) { m_hDC = hDC; }
    void DetachView() { m_hDC = nullptr; }

    HDC m_hDC = nullptr;

protected:
    bool m_bOwnsDC = false;

private:
    HGDIOBJ Select(HGDIOBJ hObject);
};
