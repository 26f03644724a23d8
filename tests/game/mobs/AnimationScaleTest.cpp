/*
 * Drives AnimationScale's pulse frame by frame through a main loop and reads the result back from
 * the object's local x scale, then checks that AnimEvent's hooks are independent of one another.
 * The pulse tests rest on the fixed frame length: a count of frames becomes curve time through the
 * speed of 2, so changing either one moves the points at which the scale is sampled.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/flow/GameTypes.h"
#include "game/mobs/AnimEvent.h"
#include "game/mobs/AnimationScale.h"

namespace lf::test {
namespace {

// A pulse from 1 up to 2 and back over one unit of curve time, at two units
// per second: one pulse every half second.
class AnimationScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RegisterGameTypes();
        Time::SetTimeScale(1);
        pulse = &scene.CreateObject("Icon").AddComponent<AnimationScale>();
        pulse->animCurve.AddKey(0, 1);
        pulse->animCurve.AddKey(0.5f, 2);
        pulse->animCurve.AddKey(1, 1);
        pulse->speed = 2;
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.Frame(kFrame);
    }
    float Scale() const { return pulse->transform().localScale().x; }

    static constexpr float kFrame = 0.01f;
    Scene scene;
    MainLoop loop{scene};
    AnimationScale* pulse = nullptr;
};

TEST_F(AnimationScaleTest, ThePulseRepeatsEveryHalfSecondAtSpeedTwo) {
    pulse->SetIsActive(true);
    pulse->SetIsActive(true);
    // 25 frames are 0.25 s, at speed 2 half a unit of curve time: the key with value 2. Switching
    // on twice must not disturb that.
    Frames(25);
    const float peak = Scale();
    EXPECT_NEAR(peak, 2, 0.1f);
    Frames(50);
    EXPECT_NEAR(Scale(), peak, 0.15f) << "half a second later the pulse is at the same point";
    EXPECT_TRUE(pulse->isActiveAnim);
}

TEST_F(AnimationScaleTest, SwitchedOffLateItEasesBackToTheCurvesStartWithinATenth) {
    pulse->Active();
    while (pulse->currentTime < 0.8f) Frames(1);
    pulse->Deactive();
    // Eleven frames are 0.11 s, one frame more than the tenth allowed for the way back.
    Frames(11);
    EXPECT_NEAR(Scale(), 1, 1e-4f);
    EXPECT_FALSE(pulse->isActiveAnim);
}

TEST(AnimEventTest, EachEventRaisesItsOwnHook) {
    Scene scene;
    AnimEvent& relay = scene.CreateObject("Relay").AddComponent<AnimEvent>();
    int raised[5] = {};
    relay.event1.AddListener([&] { ++raised[0]; });
    relay.event3.AddListener([&] { ++raised[2]; });
    relay.event5.AddListener([&] { ++raised[4]; });
    relay.Event3();
    relay.Event5();
    relay.Event5();
    EXPECT_EQ(raised[0], 0);
    EXPECT_EQ(raised[2], 1);
    EXPECT_EQ(raised[4], 2);
}

}  // namespace
}  // namespace lf::test
