/*
 * Checks how a start speed passes between a ParticleSystem and the ParticleManager beside it. The
 * manager first adopts the system's speed, then writes its own field through once that field
 * changes, so a speed set directly on the system survives.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/ParticleManager.h"

namespace lf::test {
namespace {

class ParticleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        GameObject& g = scene.CreateObject("Effect");
        effect = &g.AddComponent<ParticleSystem>();
        effect->main.startSpeed = 3;
        manager = &g.AddComponent<ParticleManager>();
        manager->effectPr = effect;
        // The speed and effectPr have to be set before this frame, in which the manager picks up
        // the 3.
        loop.Frame(1.0f / 60);
    }
    Scene scene;
    // Built from scene, so it must stay declared after it.
    MainLoop loop{scene};
    ParticleSystem* effect = nullptr;
    ParticleManager* manager = nullptr;
};

TEST_F(ParticleManagerTest, TheSystemKeepsItsSpeedUntilTheFieldIsDriven) {
    EXPECT_EQ(effect->main.startSpeed, 3.0f);
    EXPECT_EQ(manager->startSpeed, 3.0f);
    effect->main.startSpeed = 5;  // changed by code meanwhile
    loop.Frame(1.0f / 60);
    EXPECT_EQ(effect->main.startSpeed, 5.0f);
}

TEST_F(ParticleManagerTest, AnAnimatedSpeedReachesTheSystemAfterTheAnimationPhase) {
    manager->startSpeed = 12;  // as an animation track writes it
    loop.Frame(1.0f / 60);
    EXPECT_EQ(effect->main.startSpeed, 12.0f);
    // Unlike a write to the field, this call reaches the system without another frame.
    manager->SetStartSpeed(1);
    EXPECT_EQ(effect->main.startSpeed, 1.0f);
}

}  // namespace
}  // namespace lf::test
