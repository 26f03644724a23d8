#pragma once
#include <string>
#include <string_view>

namespace lf {

// A snapshot of a layer's playing (or next) state.
struct AnimatorStateInfo {
    std::string name;
    int state = -1;              // index in its layer; -1 when there is none
    float normalizedTime = 0;    // not wrapped: the integer part counts loops
    float length = 0;            // seconds per pass at speed 1
    float speed = 1;             // the state's speed times its speed parameter
    bool isLooping = false;

    bool IsName(std::string_view n) const { return state >= 0 && name == n; }
};

}  // namespace lf
