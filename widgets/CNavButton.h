#pragma once
#include "platform/mfc/CButton.h"
#include "platform/mfc/CBitmap.h"
#include "platform/mfc/CDC.h"

// Owner-drawn toggle button of the navigation pane: the system's push-button
// frame, checked while selected, around a two-half vertical gradient.
class CNavButton : public CButton
{
public:
    CNavButton();

    void SetContent(LPCSTR pszText, BOOL bTakeWindowText);
    void SetToggle(BOOL bToggle);
    void SetSelected(BOOL bSelected, BOOL bRedraw);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CString m_strText;
    CBitmap m_bmpBack;
    BYTE m_bHover;
    COLORREF m_clrMiddle;
    COLORREF m_clrOuter;
    CSize m_sizeEdge;
    BYTE m_bToggle;
    int m_nSelected;

protected:
    void DrawGradient(CDC* pDC, const CRect& rect);

    BOOL OnEraseBkgnd(CDC* pDC);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
