#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace lf {

class EventLog;
class MainThreadQueue;
class WorkerTasks;

// The social platform: initialisation with two callbacks, the app's
// activation at each launch, and its own screens (sign-in, sharing) that
// cover the game while they are up. Initialisation answers after a latency;
// it ends initialised only with the studio's app id and client token. Both
// callbacks arrive on the main thread.
class SocialPlatform {
public:
    using InitDone = std::function<void()>;
    using HideGame = std::function<void(bool isGameShown)>;

    SocialPlatform(EventLog& log, WorkerTasks& tasks, std::shared_ptr<MainThreadQueue> queue)
        : log_(log), tasks_(tasks), queue_(std::move(queue)) {}

    void Configure(const std::string& appId, const std::string& clientToken, float latency);
    void Init(InitDone onInitComplete, HideGame onHideGame);
    bool IsInitialized() const { return isInitialized_; }
    // Announces this launch; nothing before initialisation.
    void ActivateApp();
    // The service's own screen comes up over the game, or goes away.
    void ShowOwnScreen();
    void CloseOwnScreen();
    bool isOwnScreenShown() const { return isOwnScreenShown_; }

    static constexpr const char* kServiceName = "social";

private:
    EventLog& log_;
    WorkerTasks& tasks_;
    std::shared_ptr<MainThreadQueue> queue_;
    bool hasCredentials_ = false;
    float latency_ = 0.2f;
    std::atomic<bool> isInitialized_{false};
    HideGame onHideGame_;
    bool isOwnScreenShown_ = false;
};

}  // namespace lf
