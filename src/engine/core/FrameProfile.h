#pragma once
#include <chrono>

namespace lf {

// Where the frames' time went, summed over the frames a MainLoop ran while
// it held this profile: the physics steps of the subsystems (the simulation
// and its contact dispatch), the game's own hooks (starts, physics-step and
// frame updates, input, delayed calls, routines, late updates), the
// animation pass, and the rest (clock, drawing and sound, destruction).
struct FrameProfile {
    // Seconds on a monotonic clock. A test swaps in a clock of its own so
    // that what it checks does not depend on how busy the machine is.
    using Clock = double (*)();
    static double SteadySeconds() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    Clock clock = &SteadySeconds;
    double physicsSeconds = 0;
    double logicSeconds = 0;
    double animationSeconds = 0;
    double restSeconds = 0;
    long long frames = 0;

    double totalSeconds() const { return physicsSeconds + logicSeconds + animationSeconds + restSeconds; }
    // Adds the time since `from` to `bucket` and moves `from` on.
    void Lap(double& bucket, double& from) const {
        const double now = clock();
        bucket += now - from;
        from = now;
    }
};

}  // namespace lf
