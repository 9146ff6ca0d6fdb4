/*
 * Hands work from other threads to the window thread. Jobs queue under a lock, and one message,
 * posted when the queue was empty, drains them all between operations.
 */
#include "platform/grid/GridCtrlInternals.h"

using namespace GridCtrlInternals;

void CGridCtrl::Queue(std::function<void()> job)
{
    bool bFirst = false;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        bFirst = m_queued.empty();
        m_queued.push_back(std::move(job));
    }
    if (bFirst)
        ::PostMessageA(m_hWnd, kRunQueued, 0, 0);
}

void CGridCtrl::RunQueued()
{
    // Only between operations: never inside one, nor inside a paint.
    if (m_nDepth > 0)
        return;
    DepthGuard guard(m_nDepth);
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            if (m_queued.empty())
                break;
            job = std::move(m_queued.front());
            m_queued.pop_front();
        }
        // Runs outside the lock, so a job can queue more jobs.
        job();
    }
}
