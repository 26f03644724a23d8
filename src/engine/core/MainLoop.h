#pragma once
#include <chrono>

#include "engine/core/FrameProfile.h"

namespace lf {

class Scene;

// Runs frames of one scene. Every frame goes through the same phases in the
// same order; docs/architecture.md lists them.
class MainLoop {
public:
    explicit MainLoop(Scene& scene);

    // One frame that took `frameSeconds` of real time.
    void Frame(float frameSeconds);
    // Upper bound on physics steps in one frame; time beyond it is dropped
    // so that a long stall does not snowball into longer frames.
    void SetMaxFixedStepsPerFrame(int steps) { maxFixedSteps_ = steps < 1 ? 1 : steps; }
    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }
    // Times every frame's phases into `profile` (null: no timing at all).
    void SetProfile(FrameProfile* profile) { profile_ = profile; }

private:
    void AdvanceClock(float frameSeconds);
    void RunFixedSteps();
    void RunFrameUpdates();
    // Service work now due runs on its worker threads, then whatever other
    // threads posted for the main thread.
    void RunHandOver();
    void RunLateAndPresent();
    void EndFrame();
    // With a profile: the time since the last lap goes to `bucket`.
    void Lap(double FrameProfile::*bucket);

    Scene& scene_;
    float accumulator_ = 0;
    int maxFixedSteps_ = 8;
    int fixedStepsLastFrame_ = 0;
    FrameProfile* profile_ = nullptr;
    double lapFrom_ = 0;
};

}  // namespace lf
