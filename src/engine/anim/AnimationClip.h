#pragma once
#include <string>
#include <vector>

#include "engine/anim/ClipTrack.h"
#include "engine/core/EventHook.h"

namespace lf {

// A call of a named operation on the components of the animated object when
// the clip's time passes `time`.
struct ClipEvent {
    float time = 0;
    std::string function;
    StaticArg arg;
};

// Keyframed tracks over a span of time, with events. A content asset,
// loaded by AnimationClipLoader.
class AnimationClip {
public:
    std::string name;
    float length = 0;  // seconds
    bool isLooping = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // by time

    // The length that playback divides by: a clip of one instant still
    // takes a frame, so normalised time stays finite.
    float duration() const { return length > kMinLength ? length : kMinLength; }

    static constexpr float kMinLength = 1.0f / 60.0f;
};

}  // namespace lf
