/*
 * Keeps frame times in a ring where the newest overwrites the oldest once it is full, and derives
 * the average and worst in milliseconds.
 */
#include "engine/render/gl/FrameTimer.h"

#include <algorithm>
#include <cmath>

namespace lf {

void FrameTimer::Add(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return;
    seconds_[next_] = seconds;
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

float FrameTimer::averageMs() const {
    if (count_ == 0) return 0;
    float sum = 0;
    // Until the ring fills, the times sit in slots 0 to count_ - 1; their order does not matter
    // here.
    for (size_t i = 0; i < count_; ++i) sum += seconds_[i];
    return sum / static_cast<float>(count_) * 1000.0f;
}

float FrameTimer::worstMs() const {
    if (count_ == 0) return 0;
    return *std::max_element(seconds_.begin(), seconds_.begin() + static_cast<std::ptrdiff_t>(count_)) * 1000.0f;
}

}  // namespace lf
