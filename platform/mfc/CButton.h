#pragma once
#include "platform/mfc/CWnd.h"

class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCSTR pszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }

    // Called for an owner-drawn button: its parent passes WM_DRAWITEM back to it.
    virtual void DrawItem(LPDRAWITEMSTRUCT pDrawItemStruct) { (void)pDrawItemStruct; }

    BOOL OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
