#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CWnd.h"

CClientDC::CClientDC(CWnd* pWnd) : m_hWndDC(pWnd ? pWnd->GetSafeHwnd() : nullptr)
{
    Attach(::GetDC(m_hWndDC));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWndDC, Detach());
}
