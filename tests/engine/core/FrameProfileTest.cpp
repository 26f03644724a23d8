#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Component.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"

namespace lf::test {
namespace {

class SlowUpdate : public Component {
public:
    LF_COMPONENT(SlowUpdate)
    void Update() override { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }
};

class SlowAnimation final : public Subsystem {
public:
    void Animate(float) override { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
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
    loop.SetProfile(&profile);
    for (int i = 0; i < 4; ++i) loop.Frame(1.0f / 60);
    loop.SetProfile(nullptr);
    loop.Frame(1.0f / 60);
    EXPECT_EQ(profile.frames, 4);
    EXPECT_GE(profile.logicSeconds, 4 * 0.003);
    EXPECT_GE(profile.animationSeconds, 4 * 0.002);
    EXPECT_LT(profile.animationSeconds, profile.logicSeconds);
    EXPECT_LT(profile.physicsSeconds, 0.002) << "no physics in this scene";
    EXPECT_NEAR(profile.totalSeconds(),
                profile.physicsSeconds + profile.logicSeconds + profile.animationSeconds + profile.restSeconds, 1e-12);
}

}  // namespace
}  // namespace lf::test
