#pragma once
#include <chrono>

namespace lf {

// Where the frames' time went, summed over the frames a MainLoop ran while
// it held this profile: the physics steps of the subsystems (the simulation
// and its contact dispatch), the game's own hooks (starts, physics-step and
// frame updates, input, delayed calls, routines, late updates), the
// animation pass, and the rest (clock, drawing and sound, destruction).
struct FrameProfile {
    using Clock = std::chrono::steady_clock;

    double physicsSeconds = 0;
    double logicSeconds = 0;
    double animationSeconds = 0;
    double restSeconds = 0;
    long long frames = 0;

    double totalSeconds() const { return physicsSeconds + logicSeconds + animationSeconds + restSeconds; }
    // Adds the time since `from` to `bucket` and moves `from` on.
    static void Lap(double& bucket, Clock::time_point& from) {
        const Clock::time_point now = Clock::now();
        bucket += std::chrono::duration<double>(now - from).count();
        from = now;
    }
};

}  // namespace lf
