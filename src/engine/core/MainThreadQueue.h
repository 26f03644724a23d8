#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace lf {

// Work handed to the main thread from any thread. Game state is touched by
// the main thread alone and nothing in the game is locked, so a thread that
// learns something (a service's answer) posts a call here and the main loop
// runs it in its hand-over phase. Calls run in the order they were posted;
// one posted while the queue runs waits for the next frame, so a call that
// posts again cannot hold the frame forever.
class MainThreadQueue {
public:
    // Any thread.
    void Post(std::function<void()> work);
    // Main thread: runs every call posted before this one began; the count run.
    size_t RunPending();
    size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace lf
