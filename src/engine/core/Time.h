#pragma once

namespace lf {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float time = 0;
    float unscaledTime = 0;
    float fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float pauseMultiplier = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

// The clock every component reads. One per process, reset by each MainLoop.
// Inside the physics phase deltaTime() answers the fixed step, as game code
// written against per-step hooks expects.
class Time {
public:
    static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float time() { return s.inFixedStep ? s.fixedTime : s.time; }
    static float unscaledTime() { return s.unscaledTime; }
    static float fixedTime() { return s.fixedTime; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static float timeScale() { return s.timeScale; }
    // Scales game time on top of the time scale: a pause (the app hidden
    // behind another screen) sets it to 0 and puts back what it found,
    // leaving the game's own time scale and physics step alone.
    static float pauseMultiplier() { return s.pauseMultiplier; }
    static float maximumDeltaTime() { return s.maximumDeltaTime; }
    static int frameCount() { return s.frameCount; }
    static bool inFixedStep() { return s.inFixedStep; }

    // Clamped to [0, 100].
    static void SetTimeScale(float scale);
    // Clamped to [0, 1].
    static void SetPauseMultiplier(float multiplier);
    // Never below kMinFixedDeltaTime: a zero step would stall the accumulator loop.
    static void SetFixedDeltaTime(float step);
    static void SetMaximumDeltaTime(float max);

    static constexpr float kMinFixedDeltaTime = 0.0001f;
    static constexpr float kMaxTimeScale = 100.0f;

private:
    friend class MainLoop;
    static inline TimeState s;
};

}  // namespace lf
