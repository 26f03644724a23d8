#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"

namespace lf::test {
namespace {

// A clock the hooks move by hand, so the test sees exactly the time each
// phase "took", however busy the machine running it is.
double fakeNow = 0;
double FakeClock() { return fakeNow; }

class SlowUpdate : public Component {
public:
    LF_COMPONENT(SlowUpdate)
    void Update() override { fakeNow += 0.003; }
};

class SlowAnimation final : public Subsystem {
public:
    void Animate(float) override { fakeNow += 0.002; }
};

// Time spent in an update hook counts as game logic, in the animation pass
// as animation; the frames are counted, and nothing is timed without a profile.
TEST(FrameProfileTest, PhasesGoToTheirOwnBuckets) {
    Scene scene;
    MainLoop loop(scene);
    scene.CreateObject("slow").AddComponent<SlowUpdate>();
    scene.AddSubsystem<SlowAnimation>();
    loop.Frame(1.0f / 60);
    FrameProfile profile;
    profile.clock = &FakeClock;
    loop.SetProfile(&profile);
    for (int i = 0; i < 4; ++i) loop.Frame(1.0f / 60);
    loop.SetProfile(nullptr);
    loop.Frame(1.0f / 60);
    EXPECT_EQ(profile.frames, 4);
    EXPECT_NEAR(profile.logicSeconds, 4 * 0.003, 1e-9);
    EXPECT_NEAR(profile.animationSeconds, 4 * 0.002, 1e-9);
    EXPECT_EQ(profile.physicsSeconds, 0) << "no physics in this scene";
    EXPECT_EQ(profile.restSeconds, 0);
    EXPECT_NEAR(profile.totalSeconds(), 4 * (0.003 + 0.002), 1e-9) << "only the profiled frames count";
}

}  // namespace
}  // namespace lf::test
