/*
 * Runs a game session inside an SDL window. The session builds scenes through a callback that ties
 * each one to the window, the notifier and, when asked, the recorder. The loop then handles
 * events, lets a driver act, steps the game by real or fixed time and shows the frame. Afterwards
 * the caller's end hook runs and the recording is written.
 */
#include "WindowedRunner.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <iostream>
#include <stdexcept>

#include "app/play/GameSession.h"
#include "app/play/PlayWatcher.h"
#include "app/play/PointerDriver.h"
#include "app/play/ReplayRecorder.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/sdl/WindowedSession.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/services/desktop/LibnotifyNotifier.h"

namespace lf {

namespace {

constexpr int kScreenshotFrames = 60;     // when no frame count is given
constexpr int kPausedWaitMs = 100;        // how often a paused game looks for the window coming back
constexpr float kLongestFrame = 0.25f;    // a stall counts as this much game time at most

WindowedSession::Options SessionOptions(const AppOptions& options) {
    WindowedSession::Options s;
    s.window.width = options.width;
    s.window.height = options.height;
    s.window.isVsync = options.vsync;
    // A screenshot run must not depend on the desktop: the size stays fixed, losing focus does not
    // pause it, and it can draw without a display.
    const bool isShot = !options.screenshot.empty();
    s.window.isOffscreenFallback = isShot;
    s.window.isResizable = !isShot;
    s.isPauseWhenUnfocused = !isShot;
    return s;
}

uint32_t SeedFor(const AppOptions& options) {
    // A given seed is kept, and screenshots use the options' seed even when none was given, so
    // pictures repeat. Other runs take theirs from the clock.
    if (options.hasSeed || !options.screenshot.empty()) return options.seed;
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Measures the real seconds between frames. The first call without a Restart returns 0, as there
// is nothing to measure from, and a 2 second stall comes back as 0.25.
class FrameClock {
public:
    float Next() {
        const uint64_t now = SDL_GetPerformanceCounter();
        const float seconds = last_ ? static_cast<float>(now - last_) / static_cast<float>(SDL_GetPerformanceFrequency()) : 0.0f;
        last_ = now;
        return std::min(seconds, kLongestFrame);
    }
    // Time spent paused is not game time.
    void Restart() { last_ = SDL_GetPerformanceCounter(); }

private:
    uint64_t last_ = 0;
};

int Run(const AppOptions& options, const std::function<void(Scene&)>& buildScene, const WindowedDrive& drive) {
    // Declared before the game, so it is destroyed after it: the game's callbacks hold references
    // to the session, the recorder and the notifier.
    WindowedSession session(SessionOptions(options));
    const uint32_t seed = SeedFor(options);
    Random::InitState(seed);
    const bool isRecording = !options.record.empty();
    ReplayRecorder recorder;
    // Reminders that come due while the game runs show on the desktop.
    const auto notifier = std::make_shared<LibnotifyNotifier>("Lashfall");
    GameSession game([&](Scene& scene) {
        session.Attach(scene);
        ServiceRegistry::Of(scene).SetDesktopNotifier(notifier);
        // Only the first launch begins the recording; later launches in the same run go on in it.
        // It begins before the build, with the seed already in force.
        if (isRecording && game.launches() == 0) recorder.Begin(seed, options.level, options.bonus);
        buildScene(scene);
    });
    game.SetLaunchListener([&](Scene& scene) {
        if (isRecording) recorder.OnLaunch(scene);
        if (drive.watcher) drive.watcher->OnLaunch(scene, game.runTime());
    });
    game.SetTearDownListener([&](Scene&) { session.Detach(); });
    // The game scene a loading screen built takes the window over.
    game.SetAdoptListener([&](Scene& scene) {
        session.Attach(scene);
        ServiceRegistry::Of(scene).SetDesktopNotifier(notifier);
    });
    const bool isShot = !options.screenshot.empty();
    // Only a person at the window gets a browser: a screenshot or a program
    // playing (the bot) answers the rate prompt too, and its store page is
    // recorded, not shown.
    const bool isPlayerAtWindow = !isShot && !drive.driver;
    if (isPlayerAtWindow) AppInfo::SetUrlOpener(&DesktopUrlOpener::Open);
    // Launched only once the listeners and the link opener are set, so the first scene meets them
    // all.
    game.Launch();

    // A given frame count wins; otherwise a screenshot takes 60 frames, and -1 runs until the
    // window closes or the driver is done.
    const int frames = options.frames > 0 ? options.frames : (isShot ? kScreenshotFrames : -1);
    FrameClock clock;
    clock.Restart();
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        if (!session.PumpEvents()) break;
        if (session.isPaused()) {
            session.WaitForEvents(kPausedWaitMs);
            clock.Restart();
            // Undoes the loop's own count, so a paused turn uses up none of the requested frames.
            --frame;
            continue;
        }
        if (drive.driver) drive.driver->BeforeFrame(game);
        session.BeginFrame();
        const float real = clock.Next();
        // Screenshots step by the fixed time. Otherwise real time is used, with the fixed time in
        // place of a zero reading, so the game always gets a usable step.
        const float seconds = isShot ? options.frameTime : (real > 0 ? real : options.frameTime);
        // The recorder gets the very step the game is about to take, after any limit or
        // replacement.
        if (isRecording) recorder.BeforeFrame(seconds);
        game.Frame(seconds);
        if (drive.watcher) drive.watcher->AfterFrame(game.runTime());
        // Written after the last step and before EndFrame closes the frame.
        if (isShot && frame == frames - 1) session.WriteScreenshot(options.screenshot);
        session.EndFrame();
        if (drive.driver && drive.driver->isFinished()) break;
    }
    AppInfo::SetUrlOpener({});
    if (isShot) std::cout << "screenshot: " << options.screenshot << "\n";
    // The hook sees the game before the recorder closes on its final scene.
    if (drive.onEnd) drive.onEnd(game);
    if (!isRecording) return 0;
    recorder.End(game.scene());
    // A recording that cannot be written makes the whole run fail with 1.
    if (!recorder.file().Write(options.record)) return 1;
    std::cout << "recorded: " << options.record << "\n";
    return 0;
}

}  // namespace

int RunWindowed(const AppOptions& options, const std::function<void(Scene&)>& buildScene, const WindowedDrive& drive) {
    try {
        return Run(options, buildScene, drive);
    } catch (const ContentError& e) {
        Log::Error("content error: {}", e.what());
        return 1;
    } catch (const std::runtime_error& e) {
        Log::Error("cannot run windowed: {}", e.what());
        return 1;
    }
}

}  // namespace lf
