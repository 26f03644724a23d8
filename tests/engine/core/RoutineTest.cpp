/*
 * Checks when routines resume and what ends them, and how many fixed steps a frame takes. A
 * Runner's coroutines count their progress in steps and note the frame they resumed in, while the
 * tests push time forward by calling MainLoop::Frame with a chosen length. The first group repeats
 * each test at normal speed, slow motion and standstill, because frame and realtime waits must
 * ignore the time scale while waits in seconds and fixed steps must follow it. The ownership group
 * covers stopping, and the last tests look at the fixed step accumulator.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace lf::test {
namespace {

// Counts how far its routines got; each routine writes the frame it resumed in.
class Runner : public Component {
public:
    LF_COMPONENT(Runner)
    std::vector<int> resumedAt;
    int steps = 0;
    int fixedHooks = 0;
    // Stays -1 until a fixed wait resumes, so a routine that never got there cannot be mistaken
    // for one that saw no hooks.
    int fixedSeenByRoutine = -1;

    void FixedUpdate() override { ++fixedHooks; }

    // Adds one step before the wait and one after it, so steps is 1 while waiting and 2 when done.
    // The seconds argument matters only to the two timed kinds.
    Routine Once(WaitKind kind, float seconds = 0) {
        ++steps;
        switch (kind) {
            case WaitKind::Frame:
                co_await WaitFrame{};
                break;
            case WaitKind::FixedStep:
                co_await WaitFixed{};
                // Copying the hook count at this moment shows whether FixedUpdate ran before or
                // after the routine resumed.
                fixedSeenByRoutine = fixedHooks;
                break;
            case WaitKind::EndOfFrame:
                co_await WaitEndOfFrame{};
                break;
            case WaitKind::Seconds:
                co_await WaitSeconds{seconds};
                break;
            case WaitKind::SecondsRealtime:
                co_await WaitSecondsRealtime{seconds};
                break;
            default:
                break;
        }
        ++steps;
        resumedAt.push_back(Time::frameCount());
    }

    Routine Forever() {
        for (;;) {
            ++steps;
            co_await WaitFrame{};
        }
    }

    Routine Child() {
        co_await WaitFrame{};
        ++steps;
    }
    Routine Parent() {
        // The parent stays suspended until the child has run to its end.
        co_await Child();
        resumedAt.push_back(Time::frameCount());
    }
    Routine StopsItself() {
        ++steps;
        // The call returns into the still running body, which goes on to the next co_await; from
        // there it is not resumed.
        StopAllRoutines();
        co_await WaitFrame{};
        ++steps;  // never reached
    }
};

class RoutineTest : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override { Time::SetTimeScale(GetParam()); }
    // The order of these members matters: the loop and the runner are both initialised from the
    // scene, so it must be declared first.
    Scene scene;
    MainLoop loop{scene};
    Runner& runner = scene.CreateObject("r").AddComponent<Runner>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.Frame(0.01f);
    }
};

TEST_P(RoutineTest, FirstStepRunsInsideStart) {
    runner.StartRoutine(runner.Once(WaitKind::Frame));
    EXPECT_EQ(runner.steps, 1);
}

TEST_P(RoutineTest, FrameWaitResumesNextFrameWhateverTheScale) {
    loop.Frame(0.01f);
    runner.StartRoutine(runner.Once(WaitKind::Frame));
    Frames(1);
    // The routine started after frame 1, so its wait ends in frame 2.
    EXPECT_EQ(runner.resumedAt, std::vector<int>{2});
}

TEST_P(RoutineTest, EndOfFrameWaitResumesInTheSameFrame) {
    loop.Frame(0.01f);
    runner.StartRoutine(runner.Once(WaitKind::EndOfFrame));
    EXPECT_EQ(runner.steps, 1);
    Frames(1);
    EXPECT_EQ(runner.resumedAt, std::vector<int>{2});
}

TEST_P(RoutineTest, SecondsWaitFollowsScaledTime) {
    const float scale = GetParam();
    runner.StartRoutine(runner.Once(WaitKind::Seconds, 0.1f));
    Frames(200);  // 2 s of real time
    if (scale == 0) {
        EXPECT_TRUE(runner.resumedAt.empty()) << "game time stands still";
        return;
    }
    ASSERT_EQ(runner.resumedAt.size(), 1u);
    // 0.1 s of game time at 0.01 * scale per frame.
    const int expected = static_cast<int>(std::ceil(0.1f / (0.01f * scale) - 1e-3f));
    // At scale 1 the wait takes 0.1 / 0.01 = 10 frames, at 0.25 it takes 0.1 / 0.0025 = 40. The
    // small amount taken off before rounding up keeps float error from turning 10 into 11, and the
    // tolerance of one frame covers error in the summed time.
    EXPECT_NEAR(runner.resumedAt[0], expected, 1);
}

TEST_P(RoutineTest, RealtimeWaitIgnoresTheScale) {
    runner.StartRoutine(runner.Once(WaitKind::SecondsRealtime, 0.1f));
    // The wait is due around frame 10 at every scale, and two more frames leave room for rounding.
    Frames(12);
    ASSERT_EQ(runner.resumedAt.size(), 1u);
    EXPECT_NEAR(runner.resumedAt[0], 10, 1);
}

TEST_P(RoutineTest, FixedWaitResumesAfterAStepOrNeverAtScaleZero) {
    // Scaling the step along with time makes a step due about every second frame at both non-zero
    // scales: 0.02 against 0.01 per frame, or 0.005 against 0.0025. The lower limit of 0.05 keeps
    // the step above zero when the scale is 0.
    Time::SetFixedDeltaTime(0.02f * std::max(GetParam(), 0.05f));
    runner.StartRoutine(runner.Once(WaitKind::FixedStep));
    Frames(10);
    if (GetParam() == 0) {
        EXPECT_TRUE(runner.resumedAt.empty());
        EXPECT_EQ(runner.fixedHooks, 0);
        return;
    }
    ASSERT_EQ(runner.resumedAt.size(), 1u);
    EXPECT_EQ(runner.fixedSeenByRoutine, 1) << "resumes right after the step whose hooks ran";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, RoutineTest, ::testing::Values(1.0f, 0.25f, 0.0f));

class RoutineOwnership : public ::testing::Test {
protected:
    Scene scene;
    MainLoop loop{scene};
    Runner& runner = scene.CreateObject("r").AddComponent<Runner>();
};

TEST_F(RoutineOwnership, DestroyingTheOwnerEndsItsRoutines) {
    runner.StartRoutine(runner.Forever());
    loop.Frame(0.01f);
    // One step ran inside StartRoutine and one in the frame.
    EXPECT_EQ(runner.steps, 2);
    scene.Destroy(runner.gameObject());
    loop.Frame(0.01f);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineOwnership, DeactivationStopsButDisablingDoesNot) {
    runner.StartRoutine(runner.Forever());
    runner.SetEnabled(false);
    loop.Frame(0.01f);
    EXPECT_EQ(runner.steps, 2) << "a disabled component's routine goes on";
    runner.gameObject().SetActive(false);
    loop.Frame(0.01f);
    runner.gameObject().SetActive(true);
    loop.Frame(0.01f);
    EXPECT_EQ(runner.steps, 2) << "deactivation ended it for good";
    // An id of 0 marks a refused start, so this shows that the reactivated owner can start
    // routines again.
    EXPECT_FALSE(runner.StartRoutine(runner.Forever()).id == 0);
}

TEST_F(RoutineOwnership, InactiveOwnerCannotStartRoutines) {
    runner.gameObject().SetActive(false);
    EXPECT_FALSE(runner.StartRoutine(runner.Forever()));
    // Calling Forever only creates the coroutine; its body does not run until a start is accepted,
    // so not even the first step is counted.
    EXPECT_EQ(runner.steps, 0);
}

TEST_F(RoutineOwnership, StopOneLeavesTheOthers) {
    auto a = runner.StartRoutine(runner.Forever());
    runner.StartRoutine(runner.Forever());
    runner.StopRoutine(a);
    loop.Frame(0.01f);
    // Two starts give 2 steps, and in the frame only the routine that was not stopped adds a
    // third.
    EXPECT_EQ(runner.steps, 3);
}

TEST_F(RoutineOwnership, RoutineMayStopItselfAndAwaitChildren) {
    runner.StartRoutine(runner.StopsItself());
    loop.Frame(0.01f);
    EXPECT_EQ(runner.steps, 1);
    runner.StartRoutine(runner.Parent());
    loop.Frame(0.01f);
    EXPECT_EQ(runner.steps, 2);
    // Child and parent finish in the same frame: the child resumes in frame 2, and its end lets
    // the parent go on at once.
    EXPECT_EQ(runner.resumedAt, std::vector<int>{2});
}

TEST(FixedSteps, AccumulatorDecidesStepsPerFrame) {
    struct Case {
        float frame, step, scale;
        std::vector<int> steps;
    };
    // In the second case frame 1 takes one step and keeps 0.03125, so frame 2 has 0.125 to spend
    // and takes two. In the last case 1.0 / 0.02 would call for 50 steps, but a frame stops at 8.
    const std::vector<Case> cases = {
        // Binary fractions, so the accumulator's sums are exact.
        {0.0625f, 0.0625f, 1, {1, 1, 1, 1}},
        {0.09375f, 0.0625f, 1, {1, 2, 1, 2}},
        {0.03125f, 0.0625f, 1, {0, 1, 0, 1}},
        {0.0625f, 0.015625f, 0.25f, {1, 1, 1, 1}},  // slow motion with a scaled step keeps one step a frame
        {0.0625f, 0.0625f, 0, {0, 0, 0, 0}},
        {1.0f, 0.02f, 1, {8, 8, 8, 8}},  // a long frame is capped
    };
    for (const auto& c : cases) {
        Scene scene;
        MainLoop loop(scene);
        Time::SetTimeScale(c.scale);
        Time::SetFixedDeltaTime(c.step);
        std::vector<int> got;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            loop.Frame(c.frame);
            got.push_back(loop.fixedStepsLastFrame());
        }
        EXPECT_EQ(got, c.steps) << "frame " << c.frame << " step " << c.step << " scale " << c.scale;
    }
}

TEST(FixedSteps, ZeroStepIsRefused) {
    Scene scene;
    MainLoop loop(scene);
    Time::SetFixedDeltaTime(0);
    // A step of zero would never use up the accumulated time, so the setter keeps the value at or
    // above the minimum.
    EXPECT_GE(Time::fixedDeltaTime(), Time::kMinFixedDeltaTime);
    loop.Frame(0.01f);  // must terminate
    EXPECT_LE(loop.fixedStepsLastFrame(), 8);
}

class StepReader : public Component {
public:
    LF_COMPONENT(StepReader)
    float seen = -1;
    void FixedUpdate() override { seen = Time::deltaTime(); }
};

TEST(FixedSteps, DeltaTimeInsidePhysicsIsTheStep) {
    Scene scene;
    MainLoop loop(scene);
    auto& r = scene.CreateObject("s").AddComponent<StepReader>();
    Time::SetFixedDeltaTime(0.01f);
    loop.Frame(0.05f);
    EXPECT_FLOAT_EQ(r.seen, 0.01f);
    // The step's value holds only while the fixed hooks run; afterwards deltaTime is the frame's
    // length again.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

}  // namespace
}  // namespace lf::test
