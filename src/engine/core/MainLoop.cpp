#include "engine/core/MainLoop.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace lf {

MainLoop::MainLoop(Scene& scene) : scene_(scene) { Time::s = TimeState{}; }

void MainLoop::Frame(float frameSeconds) {
    AdvanceClock(frameSeconds);
    scene_.RunStarts();
    RunFixedSteps();
    RunFrameUpdates();
    RunLateAndPresent();
    EndFrame();
}

void MainLoop::AdvanceClock(float frameSeconds) {
    auto& s = Time::s;
    frameSeconds = std::max(0.0f, frameSeconds);
    ++s.frameCount;
    s.unscaledDeltaTime = frameSeconds;
    s.unscaledTime += frameSeconds;
    s.deltaTime = std::min(frameSeconds, s.maximumDeltaTime) * s.timeScale;
    s.time += s.deltaTime;
}

void MainLoop::RunFixedSteps() {
    auto& s = Time::s;
    accumulator_ += s.deltaTime;
    int steps = 0;
    // The step is read each time round: a physics-step hook may change it.
    while (accumulator_ >= s.fixedDeltaTime && s.fixedDeltaTime > 0) {
        if (steps == maxFixedSteps_) {
            accumulator_ = 0;
            break;
        }
        accumulator_ -= s.fixedDeltaTime;
        s.fixedTime += s.fixedDeltaTime;
        s.inFixedStep = true;
        scene_.RunFixedUpdates();
        const float step = s.fixedDeltaTime;
        scene_.ForEachSubsystem([&](Subsystem& sys) { sys.PhysicsStep(step); });
        scene_.routines().ResumeAfterFixedStep();
        s.inFixedStep = false;
        ++steps;
    }
    fixedStepsLastFrame_ = steps;
}

void MainLoop::RunFrameUpdates() {
    scene_.ForEachSubsystem([](Subsystem& sys) { sys.BeforeUpdate(); });
    scene_.RunUpdates();
    scene_.delayedCalls().RunDue(Time::time());
    scene_.routines().ResumeFrame();
    const float dt = Time::deltaTime();
    scene_.ForEachSubsystem([&](Subsystem& sys) { sys.Animate(dt); });
}

void MainLoop::RunLateAndPresent() {
    scene_.RunLateUpdates();
    scene_.ForEachSubsystem([](Subsystem& sys) { sys.Present(); });
}

void MainLoop::EndFrame() {
    scene_.routines().ResumeEndOfFrame();
    scene_.FlushDestroyed();
}

}  // namespace lf
