#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WhipFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/weapons/WhipBlade.h"
#include "game/weapons/WhipBubble.h"
#include "game/weapons/WhipElectric.h"
#include "game/weapons/WhipExplosion.h"
#include "game/weapons/WhipFlame.h"
#include "game/weapons/WhipGravity.h"

namespace lf::test {
namespace {

std::string File(const std::string& kind) { return "weapons/whip/whip_" + kind + ".json"; }

// The elemental whips, each from its content template, striking the
// fixture's mobs.
class WhipKindsTest : public WhipFixture {
protected:
    void Equip(const std::string& kind) {
        EquipWhip(File(kind));
        Frames(2);
    }

    // An effect on the mob's body that a whip's moment dresses.
    ParticleSystem& Effect(const FixtureZone& m, const char* name) {
        GameObject& g = scene->CreateObject(name, &m.zone->transform());
        auto& system = g.AddComponent<ParticleSystem>();
        system.main.isPlayOnAwake = false;
        g.AddComponent<ParticleSystemRenderer>();
        return system;
    }

    // One physics step per frame, so a test can tell one step from the next.
    void Step() { Frames(1, Time::fixedDeltaTime()); }

    void Release() {
        player->EndAttack();
        Frames(1);
    }

    FixtureZone Strike(const std::string& mode, const FixtureZone& m) {
        const Vec2 at = ScreenOf(m.zone->transform().position());
        mode == "drag" ? Hold(at) : Tap(at);
        return m;
    }
};

// Electric and flame whips: a drag charges the mob's shock or burn from the
// grip to the release; a single strike only hands it the lash's look.
TEST_F(WhipKindsTest, ADragChargesTheShockFromGripToReleaseAndATapOnlyMarksIt) {
    struct Case {
        const char* kind;
        const char* mode;
    };
    for (const Case c : {Case{"electric", "drag"}, Case{"electric", "tap"}, Case{"flame", "drag"}, Case{"flame", "tap"}}) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.mode);
        SetUp();
        Equip(c.kind);
        FixtureZone m = Mob({0, 1.6f, 6}, 100);
        ParticleSystem& sparks = Effect(m, "Sparks");
        ParticleSystem& fire = Effect(m, "Fire");
        m.mob->effectElectricPrs = {&sparks};
        m.mob->effectFlamePrs = {&fire};
        const bool isElectric = std::string(c.kind) == "electric";
        const auto charging = [&] {
            return isElectric ? m.mob->isElectricShockChange() : m.mob->isFlameShockChange();
        };
        const auto isMarked = [&] {
            if (isElectric) {
                auto* lash = dynamic_cast<WhipElectric*>(whip);
                return sparks.GetComponent<ParticleSystemRenderer>()->trailMaterial() == lash->whipEffectR->trailMaterial();
            }
            auto* lash = dynamic_cast<WhipFlame*>(whip);
            return fire.colorOverLifetime.color.colorKeys().size() ==
                       lash->whipEffectR->colorOverLifetime.color.colorKeys().size() &&
                   m.mob->flameShockGradient.colorKeys().size() == lash->flameShockGradient.colorKeys().size();
        };
        ASSERT_FALSE(isMarked());
        Strike(c.mode, m);
        if (std::string(c.mode) == "drag") {
            ASSERT_TRUE(RunUntil([&] { return whip->IsDrag(); }));
            EXPECT_TRUE(charging());
            EXPECT_TRUE(isMarked());
            Release();
            EXPECT_FALSE(charging());
        } else {
            ASSERT_TRUE(RunUntil([&] { return whip->isSetTarget; }));
            EXPECT_FALSE(charging());
            EXPECT_TRUE(isMarked());
        }
        TearDown();
    }
}

// Gravity and bubble whips: every release starts the mob's lift; the gravity
// whip starts it while the mob is still held, the bubble whip once it is let
// go. Every bubble strike at a zone makes the lift a bubble; the gravity whip
// leaves the mob's kind of lift as it was.
TEST_F(WhipKindsTest, EveryReleaseStartsTheLiftGravityWhileHeldBubbleOnceLetGo) {
    struct Case {
        const char* kind;
        const char* mode;
        bool isHeldAtLift;
    };
    for (const Case c : {Case{"gravity", "tap", true}, Case{"gravity", "drag", true}, Case{"bubble", "tap", false},
                         Case{"bubble", "drag", false}}) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.mode);
        SetUp();
        Equip(c.kind);
        FixtureZone m = Mob({0, 1.6f, 6}, 100);
        ParticleSystem& lift = Effect(m, "Lift");
        ParticleSystem& bubble = Effect(m, "Bubble");
        m.mob->isGravity = true;
        m.mob->gravityEffects = {&lift};
        m.mob->bubbleEffect = &bubble;
        m.mob->currentGravityEffect = {&lift};
        std::vector<bool> heldAtLift;
        m.mob->onRagdoll.AddListener([&] {
            if (m.mob->isGravityActive && heldAtLift.empty()) heldAtLift.push_back(m.mob->isAim);
        });
        const bool isBubble = std::string(c.kind) == "bubble";
        ParticleSystem& chosen = isBubble ? bubble : lift;
        Strike(c.mode, m);
        ASSERT_EQ(m.mob->currentGravityEffect.size(), 1u);
        EXPECT_EQ(m.mob->currentGravityEffect[0].get(), &chosen);
        if (std::string(c.mode) == "drag") {
            ASSERT_TRUE(RunUntil([&] { return whip->IsDrag(); }));
            Release();
        } else {
            ASSERT_TRUE(RunUntil([&] { return whip->isSetTarget; }));
        }
        EXPECT_TRUE(m.mob->isGravityActive);
        EXPECT_EQ(m.mob->gravityVelocity, m.mob->gravityVelocityUp);
        ASSERT_EQ(heldAtLift.size(), 1u);
        EXPECT_EQ(heldAtLift[0], c.isHeldAtLift);
        const auto materials = isBubble ? dynamic_cast<WhipBubble*>(whip)->GetMaterials()
                                        : dynamic_cast<WhipGravity*>(whip)->GetMaterials();
        ASSERT_FALSE(materials.empty());
        EXPECT_EQ(chosen.GetComponent<ParticleSystemRenderer>()->sharedMaterial(), materials[0]);
        TearDown();
    }
}

// The electric, flame, gravity and bubble whips test the drag angle at the
// start of a physics step, against the angle the step before measured: their
// armour comes off one step after the angle first passes the threshold.
TEST_F(WhipKindsTest, ArmourComesOffOneStepLateOnTheFourKindsThatTestFirst) {
    struct Case {
        const char* kind;
        int stepsLate;
    };
    for (const Case c : {Case{"base", 0}, Case{"electric", 1}, Case{"flame", 1}, Case{"gravity", 1}, Case{"bubble", 1},
                         Case{"blade", 0}, Case{"explosion", 0}}) {
        SCOPED_TRACE(c.kind);
        SetUp();
        Equip(c.kind);
        FixtureZone body = Mob({0, 1.2f, 6}, 100);
        FixtureZone helmet = Zone("Helmet", {0, 2.2f, 6}, body.mob);
        GameObject& armour = scene->CreateObject("Armour", &helmet.zone->transform());
        helmet.zone->isArmor = true;
        helmet.zone->armorGo = &armour;
        helmet.zone->takeOffArmorActiveAngle = 4;
        const Vec2 start = ScreenOf(helmet.zone->transform().position());
        Hold(start);
        ASSERT_TRUE(RunUntil([&] { return whip->IsDrag(); }));
        player->DragAttack(start + Vec2(500, 0));
        int steps = 0;
        while (whip->angleTarget() <= helmet.zone->takeOffArmorActiveAngle && steps < 200) {
            Step();
            ++steps;
        }
        ASSERT_LT(steps, 200);
        int late = 0;
        while (helmet.zone->isArmor && late < 5) {
            Step();
            ++late;
        }
        EXPECT_EQ(late, c.stepsLate);
        EXPECT_EQ(whip->targetAimMarker.get(), body.zone);
        TearDown();
    }
}

// A hit on the mob's first or second zone (matched by the objects' names)
// blasts the whole body; any other zone is the blast's centre.
TEST_F(WhipKindsTest, TheExplosionWhipBlastsTheStruckLimbOrTheWholeBody) {
    FixtureZone body = Mob({0, 1.2f, 6});
    FixtureZone head = Zone("Head", {0, 2.0f, 6}, body.mob);
    FixtureZone arm = Zone("Arm", {0.6f, 1.4f, 6}, body.mob);
    FixtureZone twin = Zone("Head", {-0.6f, 1.4f, 6}, body.mob);  // named as the second zone
    FixtureZone alone = Mob({3, 1.2f, 6});
    struct Case {
        AimMarker* struck;
        const MobParameter* mob;
        AimMarker* blast;
    };
    for (const Case c : {Case{body.zone, body.mob, nullptr}, Case{head.zone, body.mob, nullptr},
                         Case{arm.zone, body.mob, arm.zone}, Case{twin.zone, body.mob, nullptr},
                         Case{alone.zone, alone.mob, nullptr}}) {
        SCOPED_TRACE(c.struck->gameObject().name);
        EXPECT_EQ(WhipExplosion::BlastZone(*c.struck, *c.mob), c.blast);
    }
}

// A tap lets the blast go half a second after the hit; a drag on an enemy
// starts its countdown.
TEST_F(WhipKindsTest, TheExplosionWhipsHitBlastsHalfASecondLaterAndItsGripStartsTheCountdown) {
    Equip("explosion");
    FixtureZone tapped = Mob({0, 1.6f, 6}, 100);
    Tap(ScreenOf(tapped.zone->transform().position()));
    ASSERT_TRUE(RunUntil([&] { return whip->isSetTarget; }));
    EXPECT_TRUE(tapped.mob->isLive());
    Frames(20);
    EXPECT_TRUE(tapped.mob->isLive());
    EXPECT_TRUE(RunUntil([&] { return !tapped.mob->isLive(); }, 20));

    ASSERT_TRUE(RunUntil([&] { return !whip->IsAim(); }));
    FixtureZone held = Mob({1, 1.6f, 6}, 100);
    Hold(ScreenOf(held.zone->transform().position()));
    ASSERT_TRUE(RunUntil([&] { return whip->IsDrag(); }));
    EXPECT_TRUE(held.mob->isExplosionActive);
}

// The blade whip: a cuttable zone takes 1000 from a tap and is cut off; a
// drag past bladeActiveKof cuts it and the grip moves to the severed part.
class WhipBladeTest : public WhipKindsTest {
protected:
    struct Limb {
        FixtureZone body;
        FixtureZone arm;
        FixtureZone piece;
        GameObject* segment = nullptr;
    };

    Limb MakeLimb() {
        Limb l;
        l.body = Mob({0, 1.2f, 6}, 5000);
        l.arm = Zone("Arm", {0, 2.0f, 6}, l.body.mob);
        l.piece = Zone("Piece", {0, 2.0f, 6}, l.body.mob);
        l.body.mob->aimMarkers.pop_back();  // the piece is no zone of the body until it is cut off
        l.piece.zone->gameObject().SetActive(false);
        l.segment = &scene->CreateObject("Segment", &l.arm.zone->transform());
        l.arm.zone->isBlade = true;
        l.arm.zone->hideBonesGo = {l.segment};
        l.arm.zone->unhideAimMarkers = {l.piece.zone};
        blades = &scene->CreateObject("Blades");
        logic->bladeParrents = &blades->transform();
        return l;
    }

    GameObject* blades = nullptr;
};

TEST_F(WhipBladeTest, ATapOnACuttableZoneDealsAThousandAndCutsItOff) {
    struct Case {
        bool isBlade;
        int lost;  // -1: the whip's own damage
        const char* sound;
    };
    for (const Case c : {Case{true, WhipBlade::kCutDamage, "blade_cut"}, Case{false, -1, "crack"}}) {
        SCOPED_TRACE(c.isBlade);
        SetUp();
        Equip("blade");
        Limb l = MakeLimb();
        l.arm.zone->isBlade = c.isBlade;
        Tap(ScreenOf(l.arm.zone->transform().position()));
        ASSERT_TRUE(RunUntil([&] { return whip->isSetTarget; }));
        EXPECT_EQ(l.body.mob->live(), 5000 - (c.lost < 0 ? whip->damage : c.lost));
        EXPECT_EQ(Started(c.sound), 1);
        EXPECT_EQ(l.piece.zone->gameObject().activeSelf(), c.isBlade);
        EXPECT_EQ(l.segment->activeSelf(), !c.isBlade);
        EXPECT_EQ(blades->transform().childCount(), c.isBlade ? 1 : 0);
        TearDown();
    }
}

TEST_F(WhipBladeTest, ADragPastTheCutAngleSeversThePartAndGripsIt) {
    Equip("blade");
    auto* blade = dynamic_cast<WhipBlade*>(whip);
    ASSERT_NE(blade, nullptr);
    Limb l = MakeLimb();
    const Vec2 start = ScreenOf(l.arm.zone->transform().position());
    Hold(start);
    ASSERT_TRUE(RunUntil([&] { return whip->IsDrag(); }));
    EXPECT_TRUE(blade->isBlade);
    EXPECT_EQ(l.body.mob->live(), 5000);
    ASSERT_TRUE(RunUntil([&] {
        player->DragAttack(start + Vec2(600, 0));
        return whip->targetAimMarker.get() != l.arm.zone;
    }));
    EXPECT_EQ(whip->targetAimMarker.get(), l.piece.zone);
    EXPECT_FALSE(blade->isBlade);
    EXPECT_EQ(l.body.mob->live(), 5000 - WhipBlade::kCutDamage);
    EXPECT_TRUE(l.piece.zone->gameObject().activeSelf());
    EXPECT_FALSE(l.segment->activeSelf());
    EXPECT_FALSE(l.arm.ring->activeSelf());
    EXPECT_FALSE(l.arm.rb->isRotationFrozen());
    EXPECT_TRUE(l.piece.ring->activeSelf());
    EXPECT_TRUE(l.piece.rb->isRotationFrozen());
    EXPECT_TRUE(l.body.mob->isAim);
    EXPECT_EQ(Started("blade_cut"), 1);
    Frames(5);
    EXPECT_GT(glm::length(l.piece.rb->velocity()), 0.1f);
}

}  // namespace
}  // namespace lf::test
