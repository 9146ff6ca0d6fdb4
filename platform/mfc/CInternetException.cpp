/*
 * Throws a heap exception with the given error, or with GetLastError when the error is 0.
 */
#include "platform/mfc/CInternetException.h"

IMPLEMENT_DYNAMIC(CInternetException, CObject)

void AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError)
{
    CInternetException* pException = new CInternetException(dwError != 0 ? dwError : ::GetLastError());
    pException->m_dwContext = dwContext;
    throw pException;
}
