#pragma once
#include <functional>
#include <memory>

namespace lf {

class MainLoop;
class Scene;
struct FrameProfile;

// The game as a program outside it sees it: one scene and its frame loop,
// built over the data directory, stepped a frame at a time, and restarted as
// a player quitting and reopening the app would (the old scene goes, a new
// one loads the save from disk). Keeps the totals over every launch.
class GameSession {
public:
    using BuildScene = std::function<void(Scene&)>;
    using LaunchListener = std::function<void(Scene&)>;

    explicit GameSession(BuildScene build);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Builds the scene; told to the launch listener each time.
    void Launch();
    void Restart();
    void Frame(float frameSeconds);
    void SetLaunchListener(LaunchListener listener) { onLaunch_ = std::move(listener); }
    // Told before a scene goes, while it still stands.
    void SetTearDownListener(LaunchListener listener) { onTearDown_ = std::move(listener); }
    // Told when a scene that another one loaded takes over (a loading screen
    // handing over to the game), before its first frame and the launch listener.
    void SetAdoptListener(LaunchListener listener) { onAdopt_ = std::move(listener); }
    // Times the phases of every frame of every launch into `profile`.
    void SetProfile(FrameProfile* profile);

    Scene& scene() const { return *scene_; }
    bool isLaunched() const { return scene_ != nullptr; }
    int launches() const { return launches_; }
    int frames() const { return frames_; }
    // Seconds of real (unscaled) time and of game time over every launch.
    double runTime() const { return runTime_; }
    double gameTime() const;

private:
    void TearDown();
    // A scene built by the running one's SceneLoader replaces it.
    void Adopt(std::unique_ptr<Scene> next);

    BuildScene build_;
    LaunchListener onLaunch_;
    LaunchListener onTearDown_;
    LaunchListener onAdopt_;
    FrameProfile* profile_ = nullptr;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<MainLoop> loop_;
    int launches_ = 0;
    int frames_ = 0;
    double runTime_ = 0;
    double earlierGameTime_ = 0;  // of the launches before this one
};

}  // namespace lf
