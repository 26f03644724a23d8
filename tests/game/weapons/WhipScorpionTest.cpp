#include <gtest/gtest.h>

#include "WhipFixture.h"
#include "engine/render/CurvedChain.h"
#include "game/weapons/WhipScorpion.h"

namespace lf::test {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The scorpion whip from its content template, shooting its chain at the
// fixture's mobs one physics step at a time.
class WhipScorpionTest : public WhipFixture {
protected:
    void SetUp() override {
        WhipFixture::SetUp();
        EquipWhip("weapons/scorpion/whip_scorpion.json");
        scorpion = dynamic_cast<WhipScorpion*>(whip);
        ASSERT_NE(scorpion, nullptr);
        Frames(2);
    }

    // One physics step per frame, at any time scale.
    void Step(int count = 1) { Frames(count, Time::fixedDeltaTime() / Time::timeScale()); }
    // Real seconds until `done`, a physics step at a time.
    float SecondsUntil(const std::function<bool()>& done, int maxSteps = 400) {
        float seconds = 0;
        for (int i = 0; i < maxSteps && !done(); ++i) {
            Step();
            seconds += Time::fixedDeltaTime() / Time::timeScale();
        }
        return seconds;
    }
    Vec3 GripOf(const FixtureZone& m) const { return m.ring->transform().position(); }
    Vec3 Sting() const { return scorpion->endChainT->position(); }
    Vec3 StingLocal() const { return scorpion->endChainT->localPosition(); }

    WhipScorpion* scorpion = nullptr;
};

// The shot puts the sting on the target at once, the chain's middle halfway,
// and the contact comes one physics step later.
TEST_F(WhipScorpionTest, TheShotReachesTheTargetAtOnceAndStingsAStepLater) {
    FixtureZone m = Mob({0.5f, 1.4f, 6}, 30);
    Hold(ScreenOf(m.zone->transform().position()));
    EXPECT_TRUE(scorpion->IsAim());
    EXPECT_TRUE(scorpion->isStartAttackAnim);
    EXPECT_FALSE(scorpion->isSetTarget);
    ExpectNear(Sting(), GripOf(m), 1e-3f);
    const float reach = glm::distance(scorpion->whipT->position(), GripOf(m));
    EXPECT_NEAR(scorpion->midleChainT->localPosition().z, reach / 2, 1e-3f);
    EXPECT_NEAR(scorpion->Length(), reach / 10, 1e-4f);
    Step();
    EXPECT_FALSE(scorpion->isStartAttackAnim);
    EXPECT_TRUE(scorpion->isSetTarget);
    EXPECT_EQ(Started("sting"), 1);
    // The chain is drawn out to the sting.
    EXPECT_GT(scorpion->chain->linkCount(), 40);
}

// A hold stings an ordinary enemy with twice its remaining life, which kills
// it unless the zone takes less than half of a hit.
TEST_F(WhipScorpionTest, AHoldStingsWithTwiceTheRemainingLife) {
    struct Case {
        float damageKof;
        int liveAfter;
    };
    for (const Case c : {Case{1, 0}, Case{0.5f, 0}, Case{0.4f, 6}}) {
        SCOPED_TRACE(c.damageKof);
        SetUp();
        FixtureZone m = Mob({0, 1.6f, 6}, 30);
        m.zone->damageKof = c.damageKof;
        Hold(ScreenOf(m.zone->transform().position()));
        Step();
        EXPECT_EQ(m.mob->live(), c.liveAfter);
        EXPECT_TRUE(scorpion->isDragAnim) << "the body is reeled in, dead or alive";
        EXPECT_TRUE(m.rb->isRotationFrozen());
        EXPECT_FALSE(m.ring->activeSelf()) << "the chain shows no grip ring";
    }
}

// A tap, a balloon-borne enemy and a switch are struck and let go at once.
TEST_F(WhipScorpionTest, ATapABalloonAndASwitchAreStruckAndLetGoAtOnce) {
    struct Case {
        const char* what;
        bool isHold;
        bool isBallon;
        TypeMarker type;
        int liveAfter;
    };
    for (const Case c : {Case{"tap", false, false, TypeMarker::Enemy, 20},
                         Case{"balloon", true, true, TypeMarker::Enemy, 20},
                         Case{"switch", true, false, TypeMarker::Switch, 30}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        FixtureZone m = Mob({0, 1.6f, 6}, 30, c.type);
        m.mob->isBallon = c.isBallon;
        const Vec2 at = ScreenOf(m.zone->transform().position());
        c.isHold ? Hold(at) : Tap(at);
        Step();
        EXPECT_EQ(m.mob->live(), c.liveAfter);
        EXPECT_FALSE(scorpion->isDragAnim);
        EXPECT_TRUE(scorpion->isEndAttackAnim);
        EXPECT_FALSE(scorpion->targetAimMarker);
        EXPECT_EQ(effects->transform().childCount(), 1) << "the ordinary hit effect";
        EXPECT_GT(SecondsUntil([&] { return !scorpion->IsAim(); }), 0);
        ExpectNear(StingLocal(), Vec3(0), 1e-5f);
    }
}

// The reel takes Length() x timeAnimKof seconds of real time, in slow motion
// too, and ends with the sting and the body a unit in front of the root.
TEST_F(WhipScorpionTest, TheReelBringsTheBodyInFrontOfTheRootInItsTime) {
    for (const float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        SetUp();
        Time::SetTimeScale(timeScale);
        FixtureZone m = Mob({0, 1.6f, 6}, 30);
        Hold(ScreenOf(m.zone->transform().position()));
        const float reel = scorpion->Length() * scorpion->timeAnimKof;
        const float seconds = SecondsUntil([&] { return scorpion->IsDrag(); });
        // Counted in whole physics steps from the shot: the contact's step and the last one's share.
        const float step = Time::fixedDeltaTime() / timeScale;
        EXPECT_GE(seconds, reel);
        EXPECT_LE(seconds, reel + 2 * step);
        EXPECT_FALSE(scorpion->isDragAnim);
        ExpectNear(StingLocal(), Vec3(0, 0, 1), 1e-4f);
        EXPECT_NEAR(scorpion->midleChainT->localPosition().z, 0.025f, 1e-4f);
        ExpectNear(m.zone->objectT->position(), Sting(), 0.05f);
        ExpectNear(player->bufTarget, GripOf(m), 1e-3f);
        Time::SetTimeScale(1);
    }
}

// Armour comes off at the sting and the chain holds the mob's main zone.
TEST_F(WhipScorpionTest, ArmourComesOffAtTheSting) {
    FixtureZone body = Mob({0, 1.2f, 6}, 30);
    FixtureZone helmet = Zone("Helmet", {0, 2.2f, 6}, body.mob);
    GameObject& armour = scene->CreateObject("Armour", &helmet.zone->transform());
    helmet.zone->isArmor = true;
    helmet.zone->armorGo = &armour;
    helmet.zone->takeOffArmorActiveAngle = 80;
    Hold(ScreenOf(helmet.zone->transform().position()));
    Step();
    EXPECT_FALSE(helmet.zone->isArmor);
    EXPECT_FALSE(armour.activeSelf());
    EXPECT_EQ(scorpion->targetAimMarker.get(), body.zone);
    EXPECT_TRUE(body.rb->isRotationFrozen());
    EXPECT_FALSE(body.ring->activeSelf());
    EXPECT_TRUE(scorpion->isDragAnim);
}

// Released once dragged, the body is thrown and the chain comes back in half
// the reel's time for the reach at release; no strike starts meanwhile.
TEST_F(WhipScorpionTest, AReleaseAfterTheReelThrowsTheBodyAndRetracts) {
    FixtureZone m = Mob({0, 1.6f, 6}, 30);
    const Vec2 at = ScreenOf(m.zone->transform().position());
    Hold(at);
    ASSERT_GT(SecondsUntil([&] { return scorpion->IsDrag(); }), 0);
    player->DragAttack(at + Vec2(300, 0));
    Step(10);
    const float retract = scorpion->Length() * scorpion->timeAnimKof * 0.5f;
    player->EndAttack();
    EXPECT_EQ(Started("sting_throw"), 1);
    EXPECT_TRUE(scorpion->isEndAttackAnim);
    EXPECT_FALSE(scorpion->targetAimMarker);
    EXPECT_FALSE(m.mob->isAim);
    EXPECT_FALSE(m.rb->isRotationFrozen());
    scorpion->StartAttack(Vec3(0, 1, 5), false);
    EXPECT_FALSE(scorpion->isStartAttackAnim) << "refused while retracting";
    EXPECT_NEAR(SecondsUntil([&] { return !scorpion->IsAim(); }), retract, 0.05f);
    EXPECT_FALSE(scorpion->IsDrag());
    EXPECT_FALSE(scorpion->isEndAttackAnim);
    ExpectNear(StingLocal(), Vec3(0), 1e-5f);
    Tap(at);
    EXPECT_TRUE(scorpion->isStartAttackAnim) << "at rest again";
}

// A release while reeling stops the reel where it is and retracts; the body
// is not thrown, since the drag had not begun.
TEST_F(WhipScorpionTest, AReleaseWhileReelingStopsTheReelWithoutAThrow) {
    FixtureZone m = Mob({0, 1.6f, 6}, 30);
    Hold(ScreenOf(m.zone->transform().position()));
    Step(4);
    ASSERT_TRUE(scorpion->isDragAnim);
    const float heldAt = StingLocal().z;
    EXPECT_GT(heldAt, 1.5f);
    player->EndAttack();
    EXPECT_FALSE(scorpion->isSetDrag);
    EXPECT_TRUE(scorpion->isEndAttackAnim);
    EXPECT_LT(StingLocal().z, heldAt) << "the retraction's first step ran at once";
    Step();
    EXPECT_FALSE(scorpion->isDragAnim);
    EXPECT_EQ(Started("sting_throw"), 0);
    EXPECT_FALSE(m.mob->isAim);
    EXPECT_GT(SecondsUntil([&] { return !scorpion->IsAim(); }), 0);
    EXPECT_FALSE(scorpion->IsDrag());
    ExpectNear(StingLocal(), Vec3(0), 1e-5f);
}

}  // namespace
}  // namespace lf::test
