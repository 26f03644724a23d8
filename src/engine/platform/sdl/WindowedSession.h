#pragma once
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlPointerInput.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace lf {

class RenderSystem;
class Scene;
class SdlMixerBackend;
class SdlRumbleHaptics;

// Everything a windowed run adds to a scene: the window and its GL context,
// drawing in the Present phase, sound through the device, rumble, and mouse
// and touch fed to the UI as the primary pointer. Make it before the scene
// and let the scene go first: the scene's drawing needs the context.
class WindowedSession {
public:
    struct Options {
        SdlWindow::Options window;
        bool isSound = true;
        bool isHaptics = true;
        // Off for runs that must not stop (screenshots, benchmarks): the game pauses while the window is in the background.
        bool isPauseWhenUnfocused = true;
    };

    // Throws std::runtime_error naming what is missing (display, GL, font).
    explicit WindowedSession(const Options& options);
    ~WindowedSession();
    WindowedSession(const WindowedSession&) = delete;
    WindowedSession& operator=(const WindowedSession&) = delete;

    // Adds drawing and sound to the scene (once, before its first frame).
    void Attach(Scene& scene);
    // Forgets the scene, before it goes; another may be attached afterwards.
    void Detach();
    // Handles what happened since the last call; false once the window is to close.
    bool PumpEvents();
    // The window is in the background and the game waits.
    bool isPaused() const;
    // Sleeps until something happens or `milliseconds` pass.
    void WaitForEvents(int milliseconds);
    // Hands the window's present size to the screen and the renderer. The
    // screen the game sees is the window, or the smaller resolution it asked for.
    void BeginFrame();
    void EndFrame();
    // The picture drawn this frame (call before EndFrame).
    void WriteScreenshot(const std::string& file) const;

    SdlWindow& window() { return *window_; }
    RenderSystem* renderer() const { return render_; }
    SdlMixerBackend* sound() const { return sound_.get(); }

private:
    void HandleKey(int key);
    void ForwardPointer();
    void ApplyScreenRequest();
    void OnFocusChanged();
    // The window's focus and minimising reach the game as application events.
    void TellApplication();
    int RenderWidth() const;
    int RenderHeight() const;

    Options options_;
    std::unique_ptr<SdlWindow> window_;
    std::shared_ptr<SdlMixerBackend> sound_;
    std::shared_ptr<SdlRumbleHaptics> haptics_;
    SdlPointerInput pointer_;
    Scene* scene_ = nullptr;
    RenderSystem* render_ = nullptr;
    bool wasFocused_ = true;
    bool wasMinimised_ = false;
    // The game's resolution request as a share of the window (a phone draws
    // smaller and scales up; so does the window).
    Vec2 renderScale_{1, 1};
};

}  // namespace lf
