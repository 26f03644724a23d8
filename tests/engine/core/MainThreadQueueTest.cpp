#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WorkerTasks.h"

namespace lf {
namespace {

// Many threads post at once while the main thread keeps running the queue:
// every call runs exactly once, on the main thread, each thread's calls in
// the order it posted them.
TEST(MainThreadQueueTest, CallsFromManyThreadsRunOnceEachOnTheMainThreadInPostingOrder) {
    constexpr int kThreads = 8;
    constexpr int kCallsEach = 4000;
    MainThreadQueue queue;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> lastSeen(kThreads, -1);
    int ran = 0;
    bool isOutOfOrder = false;
    bool isOffMain = false;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCallsEach; ++i) {
                queue.Post([&, t, i] {
                    isOffMain |= std::this_thread::get_id() != mainThread;
                    isOutOfOrder |= lastSeen[static_cast<size_t>(t)] != i - 1;
                    lastSeen[static_cast<size_t>(t)] = i;
                    ++ran;
                });
            }
            ++finished;
        });
    }
    while (finished < kThreads) queue.RunPending();
    for (auto& t : threads) t.join();
    queue.RunPending();
    EXPECT_EQ(ran, kThreads * kCallsEach);
    EXPECT_FALSE(isOutOfOrder);
    EXPECT_FALSE(isOffMain);
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(MainThreadQueueTest, ACallPostedWhileTheQueueRunsWaitsForTheNextRun) {
    MainThreadQueue queue;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    EXPECT_EQ(queue.RunPending(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.pendingCount(), 1u);
}

// The hand-over phase comes after input and before the frame's updates, and
// work due after a latency is answered in the same frame of every run.
TEST(MainThreadQueueTest, WorkerAnswersArriveInTheFrameTheirLatencyEnds) {
    Scene scene;
    MainLoop loop(scene);
    std::vector<int> answeredAt;
    std::thread::id workerThread;
    auto queue = scene.mainThreadQueue();
    scene.workerTasks().Start(0.5f, [&, queue] {
        workerThread = std::this_thread::get_id();
        queue->Post([&] { answeredAt.push_back(Time::frameCount()); });
    });
    for (int i = 0; i < 10; ++i) loop.Frame(0.125f);
    ASSERT_EQ(answeredAt.size(), 1u);
    EXPECT_EQ(answeredAt[0], 4);  // four frames of an eighth make the half second
    EXPECT_NE(workerThread, std::this_thread::get_id());
}

TEST(MainThreadQueueTest, WorkStartedByWorkWithNoLatencyIsAnsweredInTheSameFrame) {
    Scene scene;
    MainLoop loop(scene);
    int frameDone = 0;
    WorkerTasks& tasks = scene.workerTasks();
    auto queue = scene.mainThreadQueue();
    tasks.Start(0.125f, [&, queue] {
        tasks.Start(0, [&, queue] { queue->Post([&] { frameDone = Time::frameCount(); }); });
    });
    for (int i = 0; i < 10; ++i) loop.Frame(0.0625f);
    EXPECT_EQ(frameDone, 2);
}

// A worker that holds the queue past its scene posts into nothing.
TEST(MainThreadQueueTest, TheQueueOutlivesItsScene) {
    std::shared_ptr<MainThreadQueue> queue;
    {
        Scene scene;
        queue = scene.mainThreadQueue();
    }
    bool ran = false;
    queue->Post([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(queue->pendingCount(), 1u);
}

TEST(TimeTest, ThePauseMultiplierStopsGameTimeAndLeavesTheTimeScaleAlone) {
    Scene scene;
    MainLoop loop(scene);
    Time::SetTimeScale(0.5f);
    loop.Frame(0.1f);
    const float before = Time::time();
    Time::SetPauseMultiplier(0);
    loop.Frame(0.1f);
    EXPECT_EQ(Time::time(), before);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    Time::SetPauseMultiplier(1);
    loop.Frame(0.1f);
    EXPECT_FLOAT_EQ(Time::time(), before + 0.05f);
    Time::SetPauseMultiplier(7);
    EXPECT_EQ(Time::pauseMultiplier(), 1.0f);
}

}  // namespace
}  // namespace lf
