#pragma once
#include "platform/mfc/CDC.h"

class CWnd;

// GetDC/ReleaseDC around the object's life.
class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

private:
    HWND m_hWndDC;
};
