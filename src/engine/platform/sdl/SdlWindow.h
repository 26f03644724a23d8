#pragma once
#include <string>

struct SDL_Window;
union SDL_Event;

namespace lf {

// The game's window and its GL context. Asks for OpenGL ES 3.0 first and
// falls back to desktop GL 3.3 core, which runs the same shaders with another
// version line. Works under X11, Wayland and SDL's offscreen driver.
class SdlWindow {
public:
    struct Options {
        std::string title = "Lashfall";
        int width = 1280;
        int height = 720;
        bool isVsync = true;
        bool isResizable = true;
        bool isHidden = false;  // benchmarks and tests that only read pixels back
        bool isGlesAllowed = true;  // false: desktop GL only (tests of the fallback)
        // With no display to open (no X server, no Wayland), draw into SDL's
        // offscreen driver instead of failing: for screenshots, tests and benchmarks.
        bool isOffscreenFallback = false;
    };

    // Throws std::runtime_error with SDL's reason when no window or no GL
    // context of either kind can be made.
    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void Swap();
    void SetVsync(bool isOn);
    void ToggleFullscreen();

    // Window-level events: focus, size, close. False for events it does not own.
    bool HandleEvent(const SDL_Event& event);

    int width() const { return width_; }  // window units (points)
    int height() const { return height_; }
    int drawableWidth() const { return drawableWidth_; }  // pixels; larger on high-DPI screens
    int drawableHeight() const { return drawableHeight_; }
    bool isFocused() const { return isFocused_; }
    bool isMinimised() const { return isMinimised_; }
    bool isCloseRequested() const { return isCloseRequested_; }
    bool isFullscreen() const { return isFullscreen_; }
    bool isVsync() const { return isVsync_; }
    bool isGles() const { return isGles_; }
    const std::string& videoDriver() const { return videoDriver_; }
    SDL_Window* handle() const { return window_; }

private:
    bool TryCreate(const Options& options, bool isGles, std::string& error);
    bool TryDriver(const Options& options, std::string& error);
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool isFocused_ = true;
    bool isMinimised_ = false;
    bool isCloseRequested_ = false;
    bool isFullscreen_ = false;
    bool isVsync_ = true;
    bool isGles_ = true;
    std::string videoDriver_;
};

}  // namespace lf
