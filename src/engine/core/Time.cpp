/*
 * Guards writes to the shared clock: a NaN or infinite value leaves the old setting, a finite one
 * is brought into range.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace lf {

void Time::SetTimeScale(float scale) {
    // std::clamp would let a NaN through, so it is refused first.
    if (!std::isfinite(scale)) return;
    s.timeScale = std::clamp(scale, 0.0f, kMaxTimeScale);
}

void Time::SetPauseMultiplier(float multiplier) {
    if (!std::isfinite(multiplier)) return;
    s.pauseMultiplier = std::clamp(multiplier, 0.0f, 1.0f);
}

void Time::SetFixedDeltaTime(float step) {
    if (!std::isfinite(step)) return;
    s.fixedDeltaTime = std::max(step, kMinFixedDeltaTime);
}

void Time::SetMaximumDeltaTime(float max) {
    if (!std::isfinite(max)) return;
    s.maximumDeltaTime = std::max(max, kMinFixedDeltaTime);
}

}  // namespace lf
