/*
 * Puts enemies through walking, kicking, falling, burning, shocks and death, and pins the
 * thresholds and timings of each. A rig is either woken in one call or, where a flag or hook must
 * be in place first, built, wired, set up and only then made active and started. The tests then
 * step frames or seconds and read the mob, the blend weight, the animator and the rigid bodies.
 * Falling and rising go through the mob's SetRagdoll, which hands the body from the root's rigid
 * body to those of the bones and back.
 */
#include <string>
#include <vector>

#include "MobsFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace lf::test {
namespace {

using EnemyTest = MobsTest;

struct WalkCase {
    float distance;
    bool isWalking;
};

TEST_F(EnemyTest, AnEnemyWalksUntilItIsAQuarterUnitFromItsTargetThenKicks) {
    Ground();
    float x = 0;
    // The first two cases sit on either side of the limit: at exactly 0.25 the enemy still walks,
    // at 0.2499 it attacks. The third is plainly far off.
    for (const WalkCase& c : {WalkCase{0.25f, true}, WalkCase{0.2499f, false}, WalkCase{3, true}}) {
        EnemyRig r = WokenRig({x, 0, 0}, c.distance);
        // Each rig stands 3 units further along x, so that the enemies of earlier cases are not in
        // its way.
        x += 3;
        // Called directly, not through the loop, so the decision is taken at the exact distance
        // given, before a step can move the enemy.
        r.enemy->FixedUpdate();
        EXPECT_EQ(r.rootRb->velocity().z > 0, c.isWalking) << c.distance;
        EXPECT_EQ(r.anim->GetBool("isWalk"), c.isWalking) << c.distance;
        EXPECT_EQ(r.enemy->isAttack, !c.isWalking) << c.distance;
        if (c.isWalking) {
            EXPECT_FLOAT_EQ(r.rootRb->velocity().z, r.enemy->speedMove) << c.distance;
        }
    }
}

TEST_F(EnemyTest, OnItsFeetFromTheFirstStepTheBonesFollowTheAnimation) {
    Ground();
    EnemyRig r = WokenRig({0, 0, 0}, 6);
    ASSERT_FALSE(r.hipsBone->boneRagdollRb->isKinematic()) << "built dynamic";
    Frames(2);  // started, then one physics step
    EXPECT_TRUE(r.hipsBone->boneRagdollRb->isKinematic());
    EXPECT_NEAR(r.hipsBone->boneRagdollT->localPosition().y, 1, 1e-4f) << "it did not sag under gravity";
}

TEST_F(EnemyTest, AnEnemyKicksOncePerArrivalAndAgainOnceBackOnItsFeet) {
    Ground();
    // At 0.1 the target is already within the quarter unit, so the enemy arrives without walking.
    EnemyRig r = WokenRig({0, 0, 0}, 0.1f);
    Seconds(2);
    EXPECT_EQ(r.kicks->kicks, 1);
    r.mob->SetRagdoll(true);
    Seconds(0.3f);
    r.mob->SetRagdoll(false);
    // Getting up takes about 1.5 s, one lying and half a second blending. 1.4 s after the release
    // the second kick must not have come yet; at 2.0 s it must have, and staying there brings no
    // third.
    Seconds(1.4f);
    EXPECT_EQ(r.kicks->kicks, 1) << "still getting up";
    Seconds(0.6f);
    EXPECT_EQ(r.kicks->kicks, 2);
    Seconds(2);
    EXPECT_EQ(r.kicks->kicks, 2);
}

TEST_F(EnemyTest, AnAsleepOrIdleFlowMakesNoEnemyKick) {
    Ground();
    // Set before the rig is woken, so the enemy never sees a running game. It stands close enough
    // to kick, which leaves the flag as the reason it does not.
    logic->isGame = false;
    EnemyRig r = WokenRig({0, 0, 0}, 0.1f);
    Seconds(1);
    EXPECT_EQ(r.kicks->kicks, 0);
    EXPECT_FALSE(r.enemy->isAttack);
}

struct EdgeCase {
    const char* what;
    float x;
    bool isBalloon;
    bool isAlive;
};

TEST_F(EnemyTest, AnEnemyOffTheTerrainDiesUnlessItHangsFromABalloon) {
    Ground();  // 40 wide: its edge is at x = 20
    const EdgeCase cases[] = {{"on the ground", 0, false, true},
                              {"past the edge", 25, false, false},
                              {"past the edge on a balloon", 30, true, true}};
    for (const EdgeCase& c : cases) {
        EnemyRig r = Rig({c.x, 0, 0});
        Wire(r);
        // The balloon flag has to be set before Active and the first physics step, which is when
        // the ground check can already kill.
        r.enemy->enemyParameter.isBalloon = c.isBalloon;
        GameObject& spawn = scene.CreateObject("Spawn");
        spawn.transform().SetPosition({c.x, 0, 0});
        r.enemy->Active(spawn.transform(), c.what);
        r.enemy->StartAction();
        Frames(2);  // one physics step
        EXPECT_EQ(r.mob->isLive(), c.isAlive) << c.what;
        // The rider at x = 30 is marked off the terrain just like the one at 25. The balloon
        // spares its life, it does not change the flag.
        EXPECT_EQ(r.mob->isTerrainArea, c.x < 20) << c.what;
        EXPECT_EQ(r.deaths, c.isAlive ? 0 : 1) << c.what;
        EXPECT_EQ(r.mob->isRagdoll(), !c.isAlive) << c.what;
    }
}

// Released from a grip: a second on the ground, half a second easing into the
// animation, and only then walking again.
TEST_F(EnemyTest, ARecoveredEnemyLiesForItsDelayBlendsBackAndOnlyThenWalks) {
    Ground();
    EnemyRig r = WokenRig({0, 0, 0}, 6);
    Seconds(0.3f);
    ASSERT_GT(r.rootRb->velocity().z, 1) << "walking before the grip";
    r.mob->SetRagdoll(true);
    EXPECT_EQ(r.enemy->currentBlendRagdollMecanim, 1);
    EXPECT_FALSE(r.hipsBone->boneRagdollRb->isKinematic());
    // The two sets of bodies swap roles: while the bones are dynamic the root is held kinematic,
    // and after the blend it is the other way round.
    EXPECT_TRUE(r.rootRb->isKinematic());
    Seconds(0.5f);
    r.mob->SetRagdoll(false);
    EXPECT_TRUE(r.mob->isDelay);
    const float released = Time::time();
    // In these three times a negative value means the event has not been seen yet; otherwise they
    // hold seconds since the release.
    float blendStart = -1;
    float blendEnd = -1;
    float walkAgain = -1;
    for (int i = 0; i < 200 && walkAgain < 0; ++i) {
        Frames(1);
        const float t = Time::time() - released;
        if (blendStart < 0 && r.enemy->isActiveMecanimBlend) blendStart = t;
        // Weight 0 counts as the end only once a start was seen. While the enemy lies the weight
        // is 1, and the blend takes it down to 0.
        if (blendEnd < 0 && blendStart >= 0 && r.enemy->currentBlendRagdollMecanim == 0) blendEnd = t;
        if (blendEnd < 0 && r.rootRb->velocity().z > 0.5f) walkAgain = -2;  // walked too early
        if (blendEnd >= 0 && r.rootRb->velocity().z > 0.5f) walkAgain = t;
    }
    EXPECT_NEAR(blendStart, 1.0f, 0.05f);
    EXPECT_NEAR(blendEnd, 1.5f, 0.05f);
    EXPECT_GE(walkAgain, blendEnd);
    EXPECT_LT(walkAgain, blendEnd + 0.1f);
    EXPECT_TRUE(r.hipsBone->boneRagdollRb->isKinematic());
    EXPECT_FALSE(r.rootRb->isKinematic());
}

TEST_F(EnemyTest, ABurningEnemyLiesUntilTheBurnEnds) {
    Ground();
    EnemyRig r = WokenRig({0, 0, 0}, 6);
    Frames(1);
    r.mob->SetRagdoll(true);
    r.mob->SetRagdoll(false);
    r.mob->isFlameShock = true;  // as the burn's routine holds it
    // Well past the one second of lying, so only the burn flag can still be holding the enemy
    // down. Once it is cleared, two frames are enough: the delay is not served again.
    Seconds(2.5f);
    EXPECT_TRUE(r.mob->isDelay);
    EXPECT_FALSE(r.enemy->isActiveMecanimBlend);
    r.mob->isFlameShock = false;
    Frames(2);
    EXPECT_TRUE(r.enemy->isActiveMecanimBlend);
}

TEST_F(EnemyTest, ALockedBoneStaysKinematicAndTakesTheAnimatedPoseInTheBlend) {
    Ground();
    EnemyRig r = WokenRig({0, 0, 0}, 6);
    r.chestBone->boneRagdollRb->SetKinematic(true);  // a locked bone keeps what the template gave it
    r.chestBone->isLock = true;
    Transform& animatedChest = *r.chestBone->boneMecanimT;
    // Moved off its usual place, so that a bone which merely stayed where it was would not pass
    // for one that follows the animation.
    animatedChest.SetLocalPosition({0.1f, 0.45f, 0});
    Frames(1);
    r.mob->SetRagdoll(true);
    EXPECT_TRUE(r.chestBone->boneRagdollRb->isKinematic());
    EXPECT_FALSE(r.hipsBone->boneRagdollRb->isKinematic());
    Seconds(0.5f);
    r.mob->SetRagdoll(false);
    // 1.2 s after the release lies between the blend's start at 1.0 and its end at 1.5, hence a
    // weight strictly between 0 and 1.
    Seconds(1.2f);  // into the blend
    ASSERT_GT(r.enemy->currentBlendRagdollMecanim, 0);
    ASSERT_LT(r.enemy->currentBlendRagdollMecanim, 1);
    EXPECT_TRUE(r.chestBone->boneRagdollRb->isKinematic());
    const Vec3 chest = r.chestBone->boneRagdollT->localPosition();
    // The locked bone takes the animated position outright; a mix by the current weight would
    // leave a gap far above this tolerance.
    EXPECT_NEAR(glm::distance(chest, animatedChest.localPosition()), 0, 1e-5f);
}

TEST_F(EnemyTest, AnElectricFlashEndsJustBeforeTheNextTick) {
    EnemyRig r = WokenRig();
    GameObject& body = scene.CreateObject("Body", &r.root->transform());
    MeshRenderer& mr = body.AddComponent<MeshRenderer>();
    mr.SetSharedMaterial(std::make_shared<Material>("Skin"));
    r.enemy->meshRenderers = {&mr};
    r.enemy->electricShockGradient = Gradient::Between({1, 1, 0, 1}, {0, 0, 1, 1});
    r.mob->frequencyElectricShock = 0.3f;
    Frames(1);
    r.enemy->ElectricShock();
    const float start = Time::time();
    float end = -1;
    for (int i = 0; i < 60 && end < 0; ++i) {
        Frames(1);
        if (!r.enemy->isElectricShock) end = Time::time() - start;
    }
    // With a tick every 0.3 s the flash ends 0.025 s early, which lets the next tick start a fresh
    // one. The end is only seen on whole frames, hence the tolerance of two.
    EXPECT_NEAR(end, 0.275f, 2 * kFrame);
    EXPECT_TRUE(mr.material()->HasColor("_ShockColor"));
}

TEST_F(EnemyTest, ADeadEnemyTurnsGreyButItsMeatKeepsItsColour) {
    Ground();
    EnemyRig r = WokenRig();
    std::vector<MeshRenderer*> renderers;
    for (const char* name : {"Skin", "Meat"}) {
        GameObject& part = scene.CreateObject(name, &r.root->transform());
        MeshRenderer& mr = part.AddComponent<MeshRenderer>();
        mr.SetSharedMaterial(std::make_shared<Material>(name));
        renderers.push_back(&mr);
        r.enemy->meshRenderers.push_back(&mr);
    }
    Frames(1);
    r.mob->Kill();
    EXPECT_EQ(r.deaths, 1);
    EXPECT_FLOAT_EQ(renderers[0]->material()->GetFloat("_Graycale"), 1);
    // The renderer's own copy of a material carries this suffix, so a comparison with the bare
    // name "Meat" would not match it.
    EXPECT_EQ(renderers[1]->material()->name, "Meat (Instance)");
    EXPECT_FALSE(renderers[1]->material()->HasFloat("_Graycale"));
    // A living enemy would begin its way back to the animation after this second; the weight below
    // must still be 1.
    Seconds(1);
    EXPECT_TRUE(r.mob->isRagdoll()) << "a dead enemy stays down";
    EXPECT_EQ(r.enemy->currentBlendRagdollMecanim, 1);
}

TEST_F(EnemyTest, AStrippedShieldFadesItsLayerOutAndTheEnemyWalksHalfASecondLater) {
    Ground();
    // 25 units to the target keep the enemy short of it for the whole test, so standing still can
    // only come from the shield.
    EnemyRig r = Rig({0, 0, -10}, 25);
    Wire(r);
    Enemy* e = r.enemy;
    // These two hooks carry the mob's requests to the enemy: the weight of the shield's animation
    // layer, and whether it may walk.
    r.mob->onSelectShield.AddListener([e](int layer, float weight) { e->SetAnimLayerWeight(layer, weight); });
    r.mob->onMove.AddListener([e](bool isMove) { e->SetCurrentMove(isMove); });
    GameObject& shield = scene.CreateObject("Shield", &r.root->transform());
    shield.SetLayer(kAimMarkerLayer);  // held, it passes through its bearer
    shield.transform().SetLocalPosition({0, 1.2f, 0.6f});
    AimMarker& shieldZone = Zone(*r.mob, shield);
    shield.GetComponent<CapsuleCollider>()->SetRadius(0.1f);
    shield.GetComponent<CapsuleCollider>()->SetHeight(0.3f);
    // Kinematic, the held shield follows its parent and does not fall or get pushed about.
    shieldZone.objectRb->SetKinematic(true);
    r.mob->shieldAim = &shieldZone;
    r.mob->shieldGo = &shield;
    r.mob->SetIsShield(true);
    GameObject& spawn = scene.CreateObject("Spawn");
    spawn.transform().SetPosition({0, 0, -10});
    r.enemy->Active(spawn.transform(), "Shielded");
    r.enemy->StartAction();
    Seconds(2);
    EXPECT_NEAR(r.anim->GetLayerWeight(1), 1, 1e-3f);
    r.mob->ActiveShield(r.root->transform().position() + Vec3(0, 2, 1));
    Seconds(0.2f);
    EXPECT_FALSE(r.enemy->isCurrentMove()) << "stands behind its shield";
    r.mob->TakeOffShield();
    // 0.4 s and then 0.6 s after the shield is gone lie on either side of the half second before
    // it walks.
    Seconds(0.4f);
    EXPECT_FALSE(r.enemy->isCurrentMove());
    Seconds(0.2f);
    EXPECT_TRUE(r.enemy->isCurrentMove());
    // The layer fades more slowly than the walk returns, so its weight is read only 2.1 s after
    // the loss.
    Seconds(1.5f);
    EXPECT_NEAR(r.anim->GetLayerWeight(1), 0, 1e-3f);
    EXPECT_GT(r.rootRb->velocity().z, 1);
}

TEST_F(EnemyTest, AHitKnocksAStandingEnemyDownAndItLiesBeforeGettingUp) {
    Ground();
    EnemyRig r = WokenRig({0, 0, 0}, 6);
    r.mob->damageForce = 300;
    Seconds(0.2f);
    // Measured from the root, so that what the enemy walked is not taken for a push on the chest.
    const float chestZ = r.chestBone->boneRagdollT->position().z - r.root->transform().position().z;
    r.chest->Damage({0, 0, 10}, 1);
    EXPECT_EQ(r.ragdollWrites, 3) << "Active, then down and up within the hit";
    EXPECT_TRUE(r.mob->isDelay);
    EXPECT_FALSE(r.chestBone->boneRagdollRb->isKinematic());
    Seconds(0.3f);
    const float pushed = r.chestBone->boneRagdollT->position().z - r.root->transform().position().z;
    EXPECT_GT(pushed, chestZ + 0.05f) << "the hit pushes the struck bone";
    EXPECT_EQ(r.enemy->currentBlendRagdollMecanim, 1);
    // 2.3 s after the hit, lying and blending, 1.5 s together, are over.
    Seconds(2);
    EXPECT_EQ(r.enemy->currentBlendRagdollMecanim, 0);
    EXPECT_TRUE(r.mob->isLive());
}

TEST_F(EnemyTest, ADeadEnemyAsleepOnTheGroundWakesWhenGrippedOrStruck) {
    Ground();
    EnemyRig gripped = WokenRig({-4, 0, 0}, 6);
    EnemyRig struck = WokenRig({0, 0, 0}, 6);
    // The control: it shows that a grip or a strike wakes the enemy concerned and not its
    // neighbours.
    EnemyRig untouched = WokenRig({4, 0, 0}, 6);
    for (EnemyRig* r : {&gripped, &struck, &untouched}) r->mob->Kill();
    Seconds(5);
    // Asleep and awake are not opposites here: both ask for hips and chest to agree, so a rig with
    // just one of them sleeping fails either check.
    const auto asleep = [](const EnemyRig& r) {
        return r.hipsBone->boneRagdollRb->IsSleeping() && r.chestBone->boneRagdollRb->IsSleeping();
    };
    const auto awake = [](const EnemyRig& r) {
        return !r.hipsBone->boneRagdollRb->IsSleeping() && !r.chestBone->boneRagdollRb->IsSleeping();
    };
    for (EnemyRig* r : {&gripped, &struck, &untouched}) ASSERT_TRUE(asleep(*r)) << "the bodies lie still and sleep";
    gripped.mob->SetRagdoll(true);  // what a whip's grip does to the mob
    struck.hips->Damage(Vec3(0), 0);  // a strike that pushes nothing
    EXPECT_TRUE(awake(gripped));
    EXPECT_TRUE(awake(struck));
    Frames(3);
    EXPECT_TRUE(awake(gripped)) << "still awake a few steps on";
    EXPECT_TRUE(awake(struck));
    EXPECT_TRUE(asleep(untouched));
}

TEST_F(EnemyTest, AGunEnemyStandsWhileItsGunIsInUseAndAWalkingKindWalksWithoutIt) {
    Ground();
    EnemyRig r = Rig({0, 0, 0}, 6);
    Wire(r);
    r.enemy->enemyParameter.isRocketGun = true;
    GameObject& spawn = scene.CreateObject("Spawn");
    r.enemy->Active(spawn.transform(), "Gunner");
    r.enemy->StartAction();
    Seconds(0.5f);
    EXPECT_FALSE(r.enemy->isCurrentMove());
    EXPECT_TRUE(r.anim->GetBool("isRocketGun"));
    EXPECT_LT(r.rootRb->velocity().z, 0.1f);
    // Only the gun's use ends. The kind's isRocketGun stays true, so walking and the arm's pose
    // must depend on the gun being active and not on the kind.
    r.enemy->SetRocketGunActive(false);
    Seconds(0.5f);
    EXPECT_TRUE(r.enemy->isCurrentMove());
    EXPECT_FALSE(r.anim->GetBool("isRocketGun"));
    EXPECT_GT(r.rootRb->velocity().z, 1);
}

}  // namespace
}  // namespace lf::test
