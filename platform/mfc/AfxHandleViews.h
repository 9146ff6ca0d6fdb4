#pragma once
#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>

// Views held in every cache together, for a check that they stay few.
std::atomic<size_t>& AfxHandleViewCount();

// Non-owning wrapper objects for handles the program did not wrap itself (the
// bitmap a DC had selected, a submenu, the window that takes the focus). One
// per handle value, shared by every thread, never closing the handle; Detach
// before destruction keeps the wrapper from releasing it. A view lives as long
// as its handle: views of handles that have gone are dropped when a new one
// is made, so that restoring a short-lived bitmap on every paint does not
// leave a view behind each time.
template <class TWrapper, class THandle>
class AfxHandleViews
{
public:
    explicit AfxHandleViews(bool (*pfnIsLive)(THandle)) : m_pfnIsLive(pfnIsLive) {}

    ~AfxHandleViews()
    {
        for (auto& entry : m_views)
            entry.second->DetachView();
        AfxHandleViewCount() -= m_views.size();
    }

    TWrapper* Get(THandle handle)
    {
        if (!handle)
            return nullptr;
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_views.find(handle);
        if (it != m_views.end())
            return it->second.get();
        DropGoneViews();
        std::unique_ptr<TWrapper>& view = m_views[handle];
        view.reset(new TWrapper);
        view->AttachView(handle);
        ++AfxHandleViewCount();
        return view.get();
    }

private:
    void DropGoneViews()
    {
        for (auto it = m_views.begin(); it != m_views.end();) {
            if (m_pfnIsLive(it->first)) {
                ++it;
                continue;
            }
            it->second->DetachView();
            it = m_views.erase(it);
            --AfxHandleViewCount();
        }
    }

    bool (*m_pfnIsLive)(THandle);
    std::mutex m_lock;
    std::map<THandle, std::unique_ptr<TWrapper>> m_views;
};

// Liveness of the handle kinds that have views.
bool AfxIsLiveGdiObject(void* hObject);
