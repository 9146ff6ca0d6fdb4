/*
 * Starts OLE on the calling thread and reports whether OleInitialize succeeded.
 */
#include "platform/mfc/AfxOle.h"
#include <ole2.h>

BOOL AfxOleInit()
{
    const HRESULT hr = ::OleInitialize(nullptr);
    return SUCCEEDED(hr);
}
