/*
 * Drives the game's slow motion through whole frames and reads the result from the global time
 * scale. Each test starts from a built scene that has run one frame. RunReal advances the loop and
 * checks the physics step against the scale, while the tests look at the hold, the pause and the
 * return to full speed.
 */
#include <gtest/gtest.h>

#include "FlowSceneFixture.h"
#include "engine/core/Time.h"
#include "game/flow/GameLogic.h"

namespace lf::test {
namespace {

class SlowMotionTest : public FlowSceneFixture {
protected:
    void SetUp() override {
        FlowSceneFixture::SetUp();
        Build();
        Frames(1);
    }
    // Frames of real time; the physics step must follow the time scale at every one.
    void RunReal(float seconds) {
        // The small margin absorbs rounding in the float sum, so 0.6 s at 60 frames a second runs
        // 36 frames and not 37.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            loop->Frame(kFrame);
            ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), GameLogic::kFixedStepAtFullSpeed * Time::timeScale());
        }
    }
};

TEST_F(SlowMotionTest, EasesTowardTheSlowScaleAndBackToFullSpeed) {
    logic->StartSlowMotion();
    RunReal(0.6f);
    EXPECT_NEAR(Time::timeScale(), logic->slowMo, 0.01f);
    RunReal(3);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), GameLogic::kFixedStepAtFullSpeed);
}

TEST_F(SlowMotionTest, TwoTriggersHalfAHoldApartHoldUntilAFullHoldAfterTheSecond) {
    const float hold = logic->timeSlowMo;
    logic->StartSlowMotion();
    RunReal(hold / 2);
    logic->StartSlowMotion();
    // Past the end of the first hold but three frames short of the second's, so this fails if the
    // second trigger did not restart the timer.
    RunReal(hold - 3 * kFrame);
    EXPECT_EQ(logic->nextSlowMo, logic->slowMo);
    EXPECT_LT(Time::timeScale(), 0.25f);
    RunReal(4 * kFrame);
    EXPECT_EQ(logic->nextSlowMo, 1.0f);
    EXPECT_FALSE(logic->isSlowMoTimer);
}

TEST_F(SlowMotionTest, APauseStopsTimeAndTheEasingLeavesItAlone) {
    logic->StartSlowMotion();
    RunReal(0.2f);
    const float eased = logic->slowMoScale();
    const float gameTime = Time::time();
    logic->SetPause(true);
    // RunReal would not do here: at scale 0 its formula demands a zero physics step, while a pause
    // must keep the step positive.
    Frames(60);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_EQ(logic->speedAnimSlowMo(), 1.0f);
    EXPECT_GT(Time::fixedDeltaTime(), 0.0f);
    EXPECT_EQ(logic->slowMoScale(), eased);
    logic->SetPause(false);
    EXPECT_EQ(Time::timeScale(), eased);
    RunReal(4);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SlowMotionTest, SpeedAnimSlowMoTurnsScaledTimeIntoRealTime) {
    struct Case {
        float timeScale;
        float speed;
    };
    // Between 0 and 1 the speed is the inverse, 0.25 giving 4; a stopped or faster clock gives 1.
    for (const Case c : {Case{1, 1}, Case{0.5f, 2}, Case{0.25f, 4}, Case{0, 1}, Case{2, 1}}) {
        Time::SetTimeScale(c.timeScale);
        EXPECT_EQ(logic->speedAnimSlowMo(), c.speed) << c.timeScale;
    }
}

TEST_F(SlowMotionTest, AZeroSlowScaleTurnsSlowMotionOff) {
    logic->slowMo = 0;
    logic->StartSlowMotion();
    RunReal(1);
    EXPECT_FALSE(logic->isSlowMo);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace lf::test
