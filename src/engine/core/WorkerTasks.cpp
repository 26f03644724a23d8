/*
 * Holds delayed work in a list until ReleaseDue moves the clock on and runs what is due, one
 * thread at a time. The mutex guards the list, the clock and the sequence counter, and is not held
 * while work runs, so that work can call Start itself.
 */
#include "engine/core/WorkerTasks.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace lf {

namespace {
// Work that keeps starting work due at once would otherwise hold the frame.
constexpr int kMaxReleasesPerFrame = 1000;
}  // namespace

WorkerTasks::~WorkerTasks() = default;

void WorkerTasks::Start(float latencySeconds, std::function<void()> work) {
    if (!work) return;
    // A negative, infinite or NaN latency counts as 0, so the work is due at the next release.
    const double latency = std::isfinite(latencySeconds) ? std::max(0.0f, latencySeconds) : 0.0;
    const std::lock_guard lock(mutex_);
    tasks_.push_back({now_ + latency, nextSeq_++, std::move(work)});
}

bool WorkerTasks::TakeDue(Task& task) {
    const std::lock_guard lock(mutex_);
    auto due = tasks_.end();
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
        if (it->dueTime > now_) continue;
        if (due == tasks_.end() || it->dueTime < due->dueTime ||
            (it->dueTime == due->dueTime && it->seq < due->seq)) {
            due = it;
        }
    }
    if (due == tasks_.end()) return false;
    task = std::move(*due);
    tasks_.erase(due);
    return true;
}

void WorkerTasks::RunOnWorker(std::function<void()>& work) {
    std::thread worker([&work] {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("worker task failed: {}", e.what());
        }
    });
    worker.join();
}

void WorkerTasks::ReleaseDue(float now) {
    {
        const std::lock_guard lock(mutex_);
        // The clock never runs backwards, even when an earlier time is passed in.
        now_ = std::max(now_, static_cast<double>(now));
    }
    Task task;
    // Work beyond the cap stays queued for the next call.
    for (int i = 0; i < kMaxReleasesPerFrame && TakeDue(task); ++i) RunOnWorker(task.work);
}

size_t WorkerTasks::pendingCount() const {
    const std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace lf
