#pragma once

namespace lf {

// The size of the surface the game draws on. Runners and tests set the
// current size; game code reads it and may ask for another resolution, which
// is only recorded here: the windowed runner applies it, a headless run
// keeps the size it was given.
class Screen {
public:
    struct Resolution {
        int width = 0;
        int height = 0;
        bool isFullScreen = false;
        int refreshRate = 0;
    };

    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static bool isFullScreen() { return isFullScreen_; }

    // A request of the game. Sizes below one pixel are refused (false, and
    // nothing recorded); a refresh rate of 0 or less means "any".
    static bool SetResolution(int width, int height, bool isFullScreen, int refreshRate = 0);
    static bool hasRequest() { return hasRequest_; }
    static Resolution requestedResolution() { return requested_; }
    // The runner calls this once it has applied the request.
    static void ClearRequest() { hasRequest_ = false; }

    // The current size, set by the runners and tests. Sizes below one
    // pixel are refused: every camera divides by them.
    static bool SetSize(int width, int height);
    static bool SetDpi(float dpi);
    static void SetFullScreen(bool isFullScreen) { isFullScreen_ = isFullScreen; }
    // A portrait phone: the size a headless run starts with.
    static void Reset();

    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 420;

private:
    static int width_;
    static int height_;
    static float dpi_;
    static bool isFullScreen_;
    static bool hasRequest_;
    static Resolution requested_;
};

}  // namespace lf
