/*
 * Collects posted calls under a mutex and runs them in batches outside it.
 */
#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace lf {

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

size_t MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(mutex_);
        // Taking the whole queue out lets the calls run unlocked, so one that posts does not
        // deadlock.
        batch.swap(pending_);
    }
    for (auto& work : batch) work();
    return batch.size();
}

size_t MainThreadQueue::pendingCount() const {
    const std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace lf
