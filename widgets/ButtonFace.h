#pragma once
#include "platform/mfc/CDC.h"
#include "platform/mfc/CString.h"

// Drawing that the owner-drawn buttons share.

// The system's push-button frame, checked or pushed while pressed; returns
// where the content goes, moved by one edge while pressed.
CRect DrawButtonFrame(CDC* pDC, const CRect& rectItem, CSize sizeEdge, bool bToggle, bool bPressed);

// Two vertical gradient halves meeting at the centre line: the outer colour at
// the top and bottom edges, the middle colour at the centre.
void FillSplitGradient(CDC* pDC, const CRect& rect, COLORREF clrOuter, COLORREF clrMiddle);

// A single-line caption centred in rect, over what is already drawn there.
void DrawButtonCaption(CDC* pDC, const CString& strText, CRect rect, COLORREF clrText);
