/*
 * Tracks the resource module in an atomic, so that any thread may read or switch it; a null
 * setting falls back to the executable's module. The application's name is loaded from the
 * executable once, under call_once, and stays empty when the string is missing.
 */
#include "platform/mfc/AfxResource.h"
#include <atomic>
#include <mutex>
#include <string>

namespace {

const UINT kAppNameId = 57344;   // AFX_IDS_APP_TITLE

std::atomic<HINSTANCE> g_hResource{nullptr};

} // namespace

HINSTANCE AfxGetInstanceHandle()
{
    return ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    HINSTANCE hResource = g_hResource.load();
    return hResource ? hResource : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hResource)
{
    g_hResource.store(hResource);
}

LPCSTR AfxGetAppName()
{
    static std::once_flag once;
    static std::string name;
    std::call_once(once, [] {
        char buffer[256] = "";
        if (::LoadStringA(AfxGetInstanceHandle(), kAppNameId, buffer, sizeof buffer) > 0)
            name = buffer;
    });
    return name.c_str();
}
