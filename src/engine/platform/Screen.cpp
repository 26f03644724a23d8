/*
 * Keeps the surface's current size, density and fullscreen flag in process-wide statics, separate
 * from one pending resolution request. SetResolution fills only the request slot and leaves the
 * current values alone.
 */
#include "engine/platform/Screen.h"

#include <cmath>

#include "engine/core/Log.h"

namespace lf {

int Screen::width_ = kDefaultWidth;
int Screen::height_ = kDefaultHeight;
float Screen::dpi_ = kDefaultDpi;
bool Screen::isFullScreen_ = true;
bool Screen::hasRequest_ = false;
Screen::Resolution Screen::requested_;

bool Screen::SetResolution(int width, int height, bool isFullScreen, int refreshRate) {
    if (width < 1 || height < 1) {
        Log::Warn("Screen: refused resolution {}x{}", width, height);
        return false;
    }
    // A second request made before ClearRequest replaces the first; a negative refresh rate is
    // stored as 0.
    requested_ = {width, height, isFullScreen, refreshRate > 0 ? refreshRate : 0};
    hasRequest_ = true;
    return true;
}

bool Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) return false;
    width_ = width;
    height_ = height;
    return true;
}

bool Screen::SetDpi(float dpi) {
    // The isfinite test is needed for NaN, which would pass the comparison since NaN <= 0 is
    // false.
    if (!std::isfinite(dpi) || dpi <= 0) return false;
    dpi_ = dpi;
    return true;
}

void Screen::Reset() {
    width_ = kDefaultWidth;
    height_ = kDefaultHeight;
    dpi_ = kDefaultDpi;
    isFullScreen_ = true;
    hasRequest_ = false;
    requested_ = Resolution();
}

}  // namespace lf
