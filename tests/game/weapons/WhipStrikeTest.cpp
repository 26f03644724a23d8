/*
 * Drives a whip through the player's touch calls in a fixture scene and checks what a strike does
 * to the whip, the struck mob, the effects and the sounds. A test places its mobs, runs two
 * frames, then touches the screen point that ScreenOf gives for a world position. From there it
 * waits on the whip's own state: isSetTarget turns true at contact, IsDrag once a held touch has
 * gripped, and IsAim turns false when the lash is back. EndAttack lets a held touch go, so a drag
 * test must reach IsDrag before it steers or releases. The reach test at the end needs none of
 * this and uses a bare scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WhipFixture.h"
#include "game/collection/GemManager.h"
#include "game/collection/GemParameter.h"

namespace lf::test {
namespace {

using WhipStrikeTest = WhipFixture;

// Requires all five marks of a grip to be gone at once: aim, drag and ragdoll on the mob, frozen
// rotation on the body, and the visible ring. One leftover mark makes it false, so it catches a
// release that cleans up only part of the state.
bool IsReleased(const FixtureZone& z) {
    return !z.mob->isAim && !z.mob->isDrag() && !z.mob->isRagdoll() && !z.rb->isRotationFrozen() &&
           !z.ring->activeSelf();
}

TEST_F(WhipStrikeTest, ATapOnOpenAirReachesFiveUnitsAlongTheRayAndHitsNothing) {
    Frames(2);
    // The point is 4 up and 6 ahead of the camera, about 7.2 units away. The expected distance of
    // 5 therefore comes from the reach on open air, not from the point used to aim.
    const Vec2 sky = ScreenOf(CameraPosition() + Vec3(0, 4, 6));
    Tap(sky);
    EXPECT_FALSE(player->isAttack);
    EXPECT_NEAR(glm::distance(whip->NextTargetPosition(), CameraPosition()), 5, 1e-3f);
    EXPECT_EQ(Started("whoosh"), 1);
    // IsAim is sampled at the check that first sees contact, because the lash must still be out at
    // that moment; it turns false later, when the lash has come back.
    bool isAimAtContact = false;
    ASSERT_TRUE(RunUntil([&] {
        if (whip->isSetTarget && !isAimAtContact) isAimAtContact = whip->IsAim();
        return whip->isSetTarget;
    }));
    EXPECT_TRUE(isAimAtContact);
    EXPECT_EQ(Played(TypeHaptic::Light), 1);
    EXPECT_EQ(Started("hit"), 0);
    EXPECT_EQ(Started("crack"), 0);
    EXPECT_EQ(effects->transform().childCount(), 0);
    EXPECT_TRUE(RunUntil([&] { return !whip->IsAim(); }));
}

TEST_F(WhipStrikeTest, ATapOnTerrainSoundsTheImpactAndSparksAtTheHitPoint) {
    Frames(2);
    Tap(ScreenOf({0, 0, 4}));
    EXPECT_TRUE(player->isAttack);
    ASSERT_TRUE(RunUntil([&] { return whip->isSetTarget; }));
    EXPECT_EQ(Started("hit"), 1);
    EXPECT_EQ(Started("crack"), 1);
    // This has to be an ASSERT: GetChild(0) below relies on there being a child.
    ASSERT_EQ(effects->transform().childCount(), 1);
    const Vec3 at = effects->transform().GetChild(0)->position();
    EXPECT_NEAR(glm::distance(at, Vec3(0, 0, 4)), 0, 0.05f);
}

// The hit effects remove themselves; the whip never destroys them.
TEST_F(WhipStrikeTest, HitEffectsGoByThemselves) {
    Frames(2);
    Tap(ScreenOf({0, 0, 4}));
    // Waits for the effect to appear first. Without this, the next wait could pass on an empty
    // parent before the strike had landed.
    ASSERT_TRUE(RunUntil([&] { return effects->transform().childCount() == 1; }));
    EXPECT_TRUE(RunUntil([&] { return effects->transform().childCount() == 0; }, 180));
}

TEST_F(WhipStrikeTest, AKillThroughASlowMotionZoneIsAHeadshotOnce) {
    struct Case {
        // With 0 the strike takes exactly the whole life and kills; with 2 the mob survives with 2
        // left. The zone is a slow-motion one in both cases, so the kill alone decides the
        // headshot.
        int lifeOverDamage;  // the mob's life less one strike's damage
        bool isHeadshot;
        const char* effect;
    };
    for (const Case c : {Case{0, true, "WhipKill"}, Case{2, false, "WhipHit"}}) {
        // A fresh setup per case keeps the first case's headshot and effect out of the second
        // one's counts.
        SetUp();
        FixtureZone head = Mob({0, 1.6f, 6}, whip->damage + c.lifeOverDamage);
        head.zone->isSlowMoDead = true;
        Frames(2);
        Tap(ScreenOf(head.zone->transform().position()));
        ASSERT_TRUE(RunUntil([&] { return whip->isSetTarget; })) << c.lifeOverDamage;
        EXPECT_EQ(head.mob->isLive(), !c.isHeadshot) << c.lifeOverDamage;
        EXPECT_EQ(logic->isSlowMo, c.isHeadshot) << c.lifeOverDamage;
        ASSERT_EQ(effects->transform().childCount(), 1) << c.lifeOverDamage;
        EXPECT_EQ(effects->transform().GetChild(0)->gameObject().name, c.effect);
        EXPECT_TRUE(RunUntil([&] { return !whip->IsAim(); }));
        EXPECT_EQ(headshots, c.isHeadshot ? 1 : 0) << c.lifeOverDamage;
        EXPECT_TRUE(IsReleased(head));
        TearDown();
    }
}

// A locked mob is struck where the ray met it, like a surface.
TEST_F(WhipStrikeTest, ATapOnALockedMobStrikesThePointNotTheZone) {
    FixtureZone m = Mob({0, 1.6f, 6});
    m.mob->isLock = true;
    Frames(2);
    Tap(ScreenOf(m.zone->transform().position()));
    EXPECT_TRUE(player->isAttack);
    EXPECT_FALSE(whip->targetAimMarker);
    EXPECT_TRUE(whip->isTarget);
    // The mob stands at z 6, so a target at its ring would miss this by 0.4, well outside the 0.05
    // tolerance.
    EXPECT_NEAR(whip->NextTargetPosition().z, 5.6f, 0.05f) << "the front of the ball, not its ring";
    ASSERT_TRUE(RunUntil([&] { return whip->isSetTarget; }));
    EXPECT_EQ(m.mob->live(), 3);
    EXPECT_FALSE(m.mob->isAim);
}

// A shielded enemy raises its shield toward the struck part and the strike
// goes to the shield's own zone; once the strike ends the enemy may move.
TEST_F(WhipStrikeTest, AStrikeAtAShieldedEnemyGoesToItsShield) {
    FixtureZone body = Mob({0, 1.6f, 6});
    // No mob is passed, so the shield has one of its own and its life of 5 is counted apart from
    // the body's. The helmet in the armour test passes body.mob instead and shares it.
    FixtureZone shield = Zone("Shield", {0.6f, 1.2f, 5.5f});
    shield.mob->typeMob = TypeMarker::DynamicObject;
    shield.mob->_live = 5;
    body.mob->SetIsShield(true);
    body.mob->shieldAim = shield.zone;
    // Records the calls in order, so comparing the whole vector also catches a repeated or extra
    // onMove: one false by the end of the tap, then one true by contact.
    std::vector<bool> moves;
    body.mob->onMove.AddListener([&](bool isMove) { moves.push_back(isMove); });
    Frames(2);
    Tap(ScreenOf(body.zone->transform().position()));
    // The two pointers differ on purpose: the player keeps the enemy that was tapped, while the
    // whip aims at the shield's zone.
    EXPECT_EQ(player->aimMobParameter.get(), body.mob);
    EXPECT_EQ(whip->targetAimMarker.get(), shield.zone);
    EXPECT_EQ(whip->offsethitPoint, Vec3(0));
    EXPECT_EQ(moves, (std::vector<bool>{false}));
    ASSERT_TRUE(RunUntil([&] { return whip->isSetTarget; }));
    EXPECT_EQ(body.mob->live(), 3);
    EXPECT_LT(shield.mob->live(), 5);
    EXPECT_EQ(moves, (std::vector<bool>{false, true}));
    EXPECT_FALSE(player->aimMobParameter);
}

TEST_F(WhipStrikeTest, ADragLetGoBeforeContactIsOneOrdinaryHit) {
    // Two more life than one strike takes: exactly one hit leaves 2, whereas a miss or a second
    // hit would leave another number.
    FixtureZone m = Mob({0, 1.6f, 6}, whip->damage + 2);
    Frames(2);
    Hold(ScreenOf(m.zone->transform().position()));
    // One frame is enough for the lash to be out but not yet in contact, which the checks around
    // EndAttack confirm. The hit must then land during the wait, after the touch has ended.
    Frames(1);
    ASSERT_TRUE(whip->IsAim());
    player->EndAttack();
    EXPECT_FALSE(whip->isSetTarget);
    EXPECT_TRUE(RunUntil([&] { return !whip->IsAim(); }));
    EXPECT_EQ(m.mob->live(), 2);
    EXPECT_FALSE(whip->IsDrag());
    EXPECT_FALSE(whip->targetAimMarker);
    EXPECT_TRUE(IsReleased(m));
    EXPECT_EQ(effects->transform().childCount(), 1);
}

// A strike at a body, from the tap until the lash is back: the frames it
// took and the life it left.
struct StrikeResult {
    int frames = 0;
    int life = 0;
};

// Every kind's ordinary strike takes the gem's share, not only the base
// whip's; the animated lashes also come back sooner.
TEST_F(WhipStrikeTest, AWornGemAddsItsShareToAStrikesDamageAndBringsTheLashBackSooner) {
    struct Case {
        const char* file;
        bool isAnimated;
    };
    for (const Case c : {Case{"weapons/whip/whip_base.json", true}, Case{"weapons/whip/whip_blade.json", true},
                         Case{"weapons/scorpion/whip_scorpion.json", false}}) {
        SCOPED_TRACE(c.file);
        SetUp();
        EquipWhip(c.file);
        // Strikes a new body at the given x and measures the result. Three strikes' worth of life
        // keeps the body alive even under the boosted hit, so the life left shows the damage
        // exactly.
        auto strike = [&](float x) {
            FixtureZone m = Mob({x, 1.6f, 6}, whip->damage * 3);
            Frames(2);
            Tap(ScreenOf(m.zone->transform().position()));
            // The count below runs while IsAim holds, so it must not start before the lash is out,
            // or it would end at zero frames.
            EXPECT_TRUE(RunUntil([&] { return whip->IsAim(); }, 30));
            StrikeResult r;
            for (; whip->IsAim() && r.frames < 600; ++r.frames) Frames(1);
            r.life = m.mob->live();
            return r;
        };
        // Has to run before the gem exists, as the baseline. The second body stands at x 1, clear
        // of this one at -1.
        const StrikeResult plain = strike(-1);

        GameObject& gems = scene->CreateObject("Gems");
        auto& manager = gems.AddComponent<GemManager>();
        auto& ruby = gems.AddComponent<GemParameter>();
        // Progress equal to unlockProgress is enough to unlock the gem; it must also be selected
        // to count.
        ruby.progress = ruby.unlockProgress;
        ruby.isSelect = true;
        ruby.boost = Boost(0.5f, 0.5f);
        manager.gems = {&ruby};
        const StrikeResult boosted = strike(1);

        EXPECT_EQ(plain.life, whip->damage * 2);
        // The product is cut to a whole number before it is subtracted. With a damage of 3, the
        // life is 9, the boosted strike takes 4 (from 4.5) and 5 are left, against 6 for the plain
        // one. This reads whip->damage with the gem worn, so the boost must not be written into
        // that field.
        EXPECT_EQ(boosted.life, whip->damage * 3 - static_cast<int>(whip->damage * 1.5f));
        if (c.isAnimated) {
            EXPECT_LT(boosted.frames, plain.frames);
        }
        TearDown();
    }
}

// Grips at contact, follows the finger to the right, and flies on that way
// once let go.
TEST_F(WhipStrikeTest, ADragGripsSteersAndThrowsWhereTheFingerWent) {
    FixtureZone m = Mob({0, 1.6f, 6});
    Frames(2);
    const Vec2 start = ScreenOf(m.zone->transform().position());
    Hold(start);
    ASSERT_TRUE(RunUntil([&] { return whip->IsDrag(); }));
    EXPECT_TRUE(m.ring->activeSelf());
    EXPECT_TRUE(m.mob->isRagdoll());
    EXPECT_TRUE(m.rb->isRotationFrozen());
    // Gripping costs no life, unlike a tap.
    EXPECT_EQ(m.mob->live(), 3);
    // Offsets are measured from the start, not added up, so the finger ends 300 to the right after
    // 20 steps. The frame after each step lets the body follow.
    for (int i = 1; i <= 20; ++i) {
        player->DragAttack(start + Vec2(15.0f * static_cast<float>(i), 0));
        Frames(1);
    }
    EXPECT_TRUE(m.mob->isDrag());
    EXPECT_GT(m.rb->velocity().x, 0.5f);
    EXPECT_GT(m.zone->transform().position().x, 0.3f);
    player->EndAttack();
    EXPECT_TRUE(IsReleased(m));
    // No frame runs between EndAttack and this check, so the release itself must leave the body
    // its sideways speed.
    EXPECT_GT(m.rb->velocity().x, 0.5f);
    EXPECT_TRUE(RunUntil([&] { return !whip->IsAim(); }));
}

TEST_F(WhipStrikeTest, ADragWithNoOffsetKeepsTheTargetAtTheFirstHitsDistance) {
    FixtureZone m = Mob({0.5f, 1.2f, 5});
    Frames(2);
    Hold(ScreenOf(m.zone->transform().position()));
    ASSERT_TRUE(RunUntil([&] { return whip->IsDrag(); }));
    // Dragging to the touch's own start gives an offset of zero, so the target must fall back
    // exactly on bufTarget, the point of the first hit.
    player->DragAttack(player->input0);
    const Vec3 hand = whip->weaponHandT->position();
    EXPECT_EQ(player->input, Vec2(0));
    EXPECT_NEAR(glm::distance(whip->NextTargetPosition(), player->bufTarget), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(whip->NextTargetPosition(), hand), glm::distance(player->bufTarget, hand), 1e-4f);
}

TEST_F(WhipStrikeTest, ADragOnASwitchPressesItAndLetsGoAtOnce) {
    FixtureZone button = Mob({0, 1.6f, 6}, 1, TypeMarker::Switch);
    int actions = 0;
    button.zone->onAction.AddListener([&] { ++actions; });
    Frames(2);
    Hold(ScreenOf(button.zone->transform().position()));
    // Waits for contact rather than IsDrag, since a switch is let go at once and the whip does not
    // end up dragging it.
    ASSERT_TRUE(RunUntil([&] { return whip->isSetTarget; }));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Played(TypeHaptic::Medium), 1);
    EXPECT_FALSE(whip->targetAimMarker);
    EXPECT_FALSE(whip->isLock);
    EXPECT_TRUE(RunUntil([&] { return !whip->IsAim(); }));
    EXPECT_FALSE(whip->IsDrag());
}

// Pulled wide of the whip's line, the armour comes off and the grip moves to
// the mob's main zone, which goes on being pulled; the bared part turns freely.
TEST_F(WhipStrikeTest, ArmourTornOffPastItsAngleMovesTheGripToTheMainZone) {
    FixtureZone body = Mob({0, 1.2f, 6});
    FixtureZone helmet = Zone("Helmet", {0, 2.2f, 6}, body.mob);
    GameObject& armour = scene->CreateObject("Armour", &helmet.zone->transform());
    helmet.zone->isArmor = true;
    helmet.zone->armorGo = &armour;
    helmet.zone->takeOffArmorActiveAngle = 4;
    Frames(2);
    const Vec2 start = ScreenOf(helmet.zone->transform().position());
    Hold(start);
    ASSERT_TRUE(RunUntil([&] { return whip->IsDrag(); }));
    EXPECT_TRUE(whip->isTakeOffArmor);
    // The drag is sent again at each check while frames pass, because the armour comes off only
    // once the pull has gone beyond takeOffArmorActiveAngle.
    ASSERT_TRUE(RunUntil([&] {
        player->DragAttack(start + Vec2(500, 0));
        return !helmet.zone->isArmor;
    }));
    EXPECT_EQ(whip->targetAimMarker.get(), body.zone);
    EXPECT_FALSE(armour.activeSelf());
    EXPECT_FALSE(helmet.ring->activeSelf());
    EXPECT_FALSE(helmet.rb->isRotationFrozen());
    EXPECT_TRUE(body.ring->activeSelf());
    EXPECT_TRUE(body.rb->isRotationFrozen());
    EXPECT_TRUE(body.mob->isAim);
    // No further drag call is made here: the main zone must keep moving under the pull already
    // given.
    Frames(5);
    EXPECT_GT(glm::length(body.rb->velocity()), 0.1f);
}

TEST_F(WhipStrikeTest, TheStuckStrikeWatchReleasesAStrikeLeftWithNoTouch) {
    player->timeCheckBug = 1;
    FixtureZone m = Mob({0, 1.6f, 6});
    Frames(2);
    Hold(ScreenOf(m.zone->transform().position()));
    ASSERT_TRUE(RunUntil([&] { return whip->IsDrag(); }));
    // Thirty frames must fall short of timeCheckBug, and the 60 allowed next must be enough to
    // pass it.
    Frames(30);
    EXPECT_TRUE(whip->IsDrag()) << "released before timeCheckBug";
    EXPECT_TRUE(RunUntil([&] { return !whip->targetAimMarker; }, 60));
    EXPECT_TRUE(IsReleased(m));
    EXPECT_FALSE(player->isActiveCheckBug);
}

// The watch times each strike from its own arming, not from one long past.
TEST_F(WhipStrikeTest, TheStuckStrikeWatchGivesEveryStrikeItsFullTime) {
    player->timeCheckBug = 1;
    // If the watch counted from this old time, more than 50 would already have passed against a
    // limit of 1 and the grip would be dropped at once. Arming must overwrite it.
    player->currentTimeActiveCheckBug = -50;
    FixtureZone m = Mob({0, 1.6f, 6});
    Frames(2);
    Hold(ScreenOf(m.zone->transform().position()));
    ASSERT_TRUE(RunUntil([&] { return whip->IsDrag(); }));
    Frames(30);
    EXPECT_TRUE(whip->IsDrag());
    EXPECT_TRUE(player->isActiveCheckBug);
}

// Taps that follow each other with no rest the watch could see are each timed
// on their own: none lasts timeCheckBug, so none is released.
TEST_F(WhipStrikeTest, TheStuckStrikeWatchTimesBackToBackStrikesEachOnItsOwn) {
    player->timeCheckBug = 1;
    Frames(2);
    // The target has to be terrain: a tap there sets isAttack, while one on open air leaves it
    // false and would be counted below as a release.
    const Vec2 ground = ScreenOf({0, 0, 4});
    int released = 0;
    for (int strike = 0; strike < 8; ++strike) {
        Tap(ground);
        // Confirms that this strike has started; otherwise the wait for its end could pass at once
        // on a resting whip.
        ASSERT_TRUE(RunUntil([&] { return whip->IsAim(); }, 30));
        ASSERT_TRUE(RunUntil([&] {
            if (whip->IsAim() && !player->isAttack) ++released;
            return !whip->IsAim();
        }, 60)) << "strike " << strike << " never came back";
    }
    EXPECT_EQ(released, 0);
}

TEST_F(WhipStrikeTest, EquippingAnotherWeaponMidGripLetsTheMobGo) {
    FixtureZone m = Mob({0, 1.6f, 6});
    Frames(2);
    Hold(ScreenOf(m.zone->transform().position()));
    ASSERT_TRUE(RunUntil([&] { return whip->IsDrag(); }));
    // The offset matters: the mob must be in an active drag, not merely gripped, when the weapon
    // is swapped.
    player->DragAttack(player->input0 + Vec2(50, 0));
    ASSERT_TRUE(m.mob->isDrag());
    player->SetWeapon(*prefab);
    // Checked before a frame runs, so SetWeapon must release the mob itself; the check after three
    // more frames shows that nothing grips it again.
    EXPECT_TRUE(IsReleased(m));
    EXPECT_FALSE(player->isAttack);
    ASSERT_TRUE(player->gameWeapon);
    EXPECT_FALSE(player->gameWeapon->IsAim());
    Frames(3);
    EXPECT_TRUE(IsReleased(m));
}

// A drag whose reach is below zero (the grip nearer the hand than the
// shortest lash) tests no obstacle, even with a wall right behind the camera.
TEST_F(WhipStrikeTest, ADragRayOfNegativeReachFindsNothingBehindTheCamera) {
    FixtureZone m = Mob({0.1f, 1.4f, 1.1f});
    GameObject& wall = scene->CreateObject("Wall");
    // With a depth of 1 the wall spans z -2 to -1, so a ray cast backwards from the camera would
    // meet it.
    wall.transform().SetPosition({0, 1.6f, -1.5f});
    wall.AddComponent<BoxCollider>().SetSize({20, 20, 1});
    Frames(2);
    Hold(ScreenOf(m.zone->transform().position()));
    ASSERT_TRUE(RunUntil([&] { return whip->IsDrag(); }));
    ASSERT_LT(whip->Length(), 0);
    const Vec2 to = player->input0 + Vec2(120, 90);
    player->DragAttack(to);
    // The new touch being stored shows that the drag was accepted rather than stopped by an
    // obstacle.
    EXPECT_EQ(player->inputbuf, to);
}

TEST(WhipReach, LengthRunsFromTheShortestToTheLongestLashAndTargetKofClampsIt) {
    Scene scene;
    GameObject& g = scene.CreateObject("Whip");
    Whip& whip = g.AddComponent<Whip>();
    // Length is measured from this bone. It sits at the origin, so a target's z is its distance.
    whip.whipBone0T = &g.transform();
    whip.targetKofMin = 2;
    whip.targetKofMax = 8;
    struct Case {
        float distance, length, kof;
    };
    // Length is not clamped, but targetKof is. Halfway along the span, length is 0.5 and the
    // factor is 2 + 0.5 * (8 - 2) = 5. At distance 0 the length is negative and the factor stays
    // at 2; at 20 the length passes 1 and the factor stays at 8.
    const Case cases[] = {
        {Whip::kReachMin, 0, 2},
        {Whip::kReachMin + Whip::kReachSpan, 1, 8},
        {Whip::kReachMin + Whip::kReachSpan / 2, 0.5f, 5},
        {0, -Whip::kReachMin / Whip::kReachSpan, 2},
        {20, (20 - Whip::kReachMin) / Whip::kReachSpan, 8},
    };
    for (const Case& c : cases) {
        whip.SetNextTargetPosition({0, 0, c.distance});
        EXPECT_NEAR(whip.Length(), c.length, 1e-5f) << c.distance;
        EXPECT_NEAR(whip.targetKof(), c.kof, 1e-4f) << c.distance;
    }
}

}  // namespace
}  // namespace lf::test
