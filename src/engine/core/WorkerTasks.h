#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace lf {

// The work of the platform's services (a fetch, a dependency check) that
// completes on a worker thread some time after it was asked for, as a
// network request does. The latency is counted in the main loop's unscaled
// time and the work is released in the hand-over phase, each piece on a
// thread of its own that the main loop waits for. Runs with the same frames
// therefore see answers in the same frames, while the answers still arrive
// off the main thread: whatever they tell the game goes through the
// MainThreadQueue.
class WorkerTasks {
public:
    ~WorkerTasks();
    // Any thread, a released piece of work included: `work` runs
    // `latencySeconds` after the latest hand-over phase.
    void Start(float latencySeconds, std::function<void()> work);
    // Main thread: runs the work now due, in due order (ties in start
    // order), work it starts with no latency included.
    void ReleaseDue(float now);
    size_t pendingCount() const;

private:
    struct Task {
        double dueTime;
        uint64_t seq;
        std::function<void()> work;
    };
    bool TakeDue(Task& task);
    static void RunOnWorker(std::function<void()>& work);

    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
    double now_ = 0;
    uint64_t nextSeq_ = 1;
};

}  // namespace lf
