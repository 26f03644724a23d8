/*
 * Runs one frame of a scene in a fixed order: clock, starts, fixed steps, updates, late updates
 * and presentation, then clean-up. The stages share the global Time state, which AdvanceClock must
 * set before the others read it. With a profile attached, Lap charges the time between stages to a
 * bucket.
 */
#include "engine/core/MainLoop.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace lf {

// Making a loop resets the global clock, so time starts from its defaults.
MainLoop::MainLoop(Scene& scene) : scene_(scene) { Time::s = TimeState{}; }

void MainLoop::Frame(float frameSeconds) {
    if (profile_) lapFrom_ = profile_->clock();
    AdvanceClock(frameSeconds);
    Lap(&FrameProfile::restSeconds);
    scene_.RunStarts();
    Lap(&FrameProfile::logicSeconds);
    RunFixedSteps();
    RunFrameUpdates();
    RunLateAndPresent();
    EndFrame();
    if (profile_) ++profile_->frames;
}

void MainLoop::Lap(double FrameProfile::*bucket) {
    if (profile_) profile_->Lap(profile_->*bucket, lapFrom_);
}

void MainLoop::AdvanceClock(float frameSeconds) {
    auto& s = Time::s;
    frameSeconds = std::max(0.0f, frameSeconds);
    ++s.frameCount;
    s.unscaledDeltaTime = frameSeconds;
    s.unscaledTime += frameSeconds;
    // The cap applies before scaling and only to scaled time: with a maximum of 0.1 and a scale of
    // 2, a frame of 0.5 s gives 0.2, while the unscaled clock moves on by 0.5.
    s.deltaTime = std::min(frameSeconds, s.maximumDeltaTime) * s.timeScale * s.pauseMultiplier;
    s.time += s.deltaTime;
}

void MainLoop::RunFixedSteps() {
    auto& s = Time::s;
    // The remainder carries over: 0.05 s at a step of 0.02 runs two steps and leaves about 0.01.
    accumulator_ += s.deltaTime;
    int steps = 0;
    // The step is read each time round: a physics-step hook may change it.
    while (accumulator_ >= s.fixedDeltaTime && s.fixedDeltaTime > 0) {
        if (steps == maxFixedSteps_) {
            // At the step limit the backlog is dropped, so one slow frame does not burden the next
            // ones.
            accumulator_ = 0;
            break;
        }
        accumulator_ -= s.fixedDeltaTime;
        s.fixedTime += s.fixedDeltaTime;
        s.inFixedStep = true;
        scene_.RunFixedUpdates();
        Lap(&FrameProfile::logicSeconds);
        const float step = s.fixedDeltaTime;
        scene_.ForEachSubsystem([&](Subsystem& sys) { sys.PhysicsStep(step); });
        Lap(&FrameProfile::physicsSeconds);
        scene_.routines().ResumeAfterFixedStep();
        Lap(&FrameProfile::logicSeconds);
        s.inFixedStep = false;
        ++steps;
    }
    fixedStepsLastFrame_ = steps;
}

void MainLoop::RunFrameUpdates() {
    scene_.ForEachSubsystem([](Subsystem& sys) { sys.BeforeUpdate(); });
    RunHandOver();
    scene_.RunUpdates();
    scene_.delayedCalls().RunDue(Time::time());
    scene_.routines().ResumeFrame();
    Lap(&FrameProfile::logicSeconds);
    const float dt = Time::deltaTime();
    scene_.ForEachSubsystem([&](Subsystem& sys) { sys.Animate(dt); });
    Lap(&FrameProfile::animationSeconds);
}

void MainLoop::RunHandOver() {
    // Goes by unscaled time, so neither time scale nor a pause holds tasks back.
    scene_.workerTasks().ReleaseDue(Time::unscaledTime());
    scene_.mainThreadQueue()->RunPending();
}

void MainLoop::RunLateAndPresent() {
    scene_.RunLateUpdates();
    Lap(&FrameProfile::logicSeconds);
    scene_.ForEachSubsystem([](Subsystem& sys) { sys.Present(); });
    Lap(&FrameProfile::restSeconds);
}

void MainLoop::EndFrame() {
    scene_.routines().ResumeEndOfFrame();
    Lap(&FrameProfile::logicSeconds);
    scene_.FlushDestroyed();
    Lap(&FrameProfile::restSeconds);
}

}  // namespace lf
