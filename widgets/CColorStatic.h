#pragma once
#include "platform/mfc/CBrush.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CStatic.h"

// A static text with its own background and text colours.
class CColorStatic : public CStatic
{
public:
    CColorStatic();

    void SetBkColor(COLORREF crColor);

    CBrush m_brush;
    COLORREF m_crBkColor;
    COLORREF m_crTextColor;

protected:
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
