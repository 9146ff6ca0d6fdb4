#pragma once
#include "platform/mfc/CButton.h"
#include "platform/mfc/CBitmap.h"
#include "platform/mfc/CDC.h"

// Owner-drawn push button of the pages: a flat dark face inside the system's
// push-button frame, with a white caption or a bitmap, greyed while disabled.
class CPageButton : public CButton
{
public:
    CPageButton();

    BOOL SetContent(UINT nBitmapId, LPCSTR pszCaption, BYTE bTakeWindowText);
    void SetToggle(BYTE bToggle);
    void SetPressed(int bPressed, int bRedraw);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Grey of a bitmap pixel for the disabled look; the transparent key stays itself.
    static COLORREF DisabledPixel(COLORREF colour);

    BYTE m_bContentSet;
    CString m_strCaption;
    CBitmap m_bmpNormal;
    CBitmap m_bmpDisabled;
    CBitmap m_bmpBuffer;
    int m_nBitmapWidth;
    int m_nBitmapHeight;
    CSize m_sizeEdge;
    BYTE m_bToggle;
    int m_bPressed;

protected:
    void MakeDisabledBitmap();
    void FillFace(CDC* pDC, const CRect& rect);

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
