/*
 * Holds a paint DC for the object's lifetime; the window passed must not be null.
 */
#include "platform/mfc/CPaintDC.h"
#include "platform/mfc/CWnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWndPaint(pWnd->GetSafeHwnd())
{
    Attach(::BeginPaint(m_hWndPaint, &m_ps));
}

CPaintDC::~CPaintDC()
{
    Detach();
    ::EndPaint(m_hWndPaint, &m_ps);
}
