#pragma once
#include <map>
#include <memory>
#include <mutex>

// Non-owning wrapper objects for handles the program did not wrap itself (the
// pen a DC had selected, a submenu, the window that takes the focus). One per
// handle value, shared by every thread, kept until exit and never closing the
// handle; Detach before destruction keeps the wrapper from releasing it.
template <class TWrapper, class THandle>
class AfxHandleViews
{
public:
    ~AfxHandleViews()
    {
        for (auto& entry : m_views)
            entry.second->DetachView();
    }

    TWrapper* Get(THandle handle)
    {
        if (!handle)
            return nullptr;
        std::lock_guard<std::mutex> lock(m_lock);
        std::unique_ptr<TWrapper>& view = m_views[handle];
        if (!view) {
            view.reset(new TWrapper);
            view->AttachView(handle);
        }
        return view.get();
    }

private:
    std::mutex m_lock;
    std::map<THandle, std::unique_ptr<TWrapper>> m_views;
};
