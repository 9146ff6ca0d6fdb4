#pragma once
#include "platform/mfc/CDC.h"

class CWnd;

// BeginPaint/EndPaint around the object's life.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps = {};

private:
    HWND m_hWndPaint;
};
