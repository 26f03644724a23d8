/*
 * Sets off the traps and breakable props of a level in a simulated scene and checks what they do
 * to the mobs nearby. The tests wire the components' fields by hand, set a trap off by a direct
 * call, step time where an effect needs it, and then read life, flags or velocities. Death events
 * are the links that matter: the intact crate's onDead runs its manager, which swaps in the
 * pieces, and the balloon's onDead tells its enemy that it hangs no more. CrateTest, BalloonTest
 * and FireTest hold the wiring their tests share, and the order within it counts, since a rig must
 * exist before a balloon is hung on it.
 */
#include <string>
#include <vector>

#include "MobsFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/mobs/Balloon.h"
#include "game/mobs/Barrel.h"
#include "game/mobs/ChickenDO.h"
#include "game/mobs/DOManager.h"
#include "game/mobs/SwitchFire.h"
#include "game/mobs/SwitchThorn.h"

namespace lf::test {
namespace {

using TrapsTest = MobsTest;

// ---- barrel -------------------------------------------------------------------

struct SparedCase {
    const char* what;
    TypeMarker type;
    TypeDO typeDO;
    bool isBallon;
};

// What a mob's own blast passes by, a barrel hits: every zone in reach takes
// the barrel's damage, balloon riders and carried pieces alike.
TEST_F(TrapsTest, ABarrelsBlastDamagesEveryMobInReachSparingNobody) {
    const SparedCase cases[] = {{"enemy", TypeMarker::Enemy, TypeDO::None, false},
                                {"balloon rider", TypeMarker::Enemy, TypeDO::None, true},
                                {"shield", TypeMarker::DynamicObject, TypeDO::Shield, false},
                                {"gun", TypeMarker::DynamicObject, TypeDO::Gun, false},
                                {"armour", TypeMarker::DynamicObject, TypeDO::Armor, false}};
    GameObject& barrelGo = scene.CreateObject("Barrel");
    Barrel& barrel = barrelGo.AddComponent<Barrel>();
    barrel.barelLiveT = &barrelGo.transform();
    barrel.radius = 3;
    barrel.damage = 4;
    barrel.power = 10;
    std::vector<MobParameter*> mobs;
    // The five mobs stand at x = -2, -1, 0, 1 and 2 with z = 1, so the farthest is about 2.24 from
    // the barrel and all of them are inside the radius of 3.
    float x = -2;
    for (const SparedCase& c : cases) {
        MobParameter& mob = Mob(c.what, {x, 0, 1}, 10, c.type);
        mob.typeDO = c.typeDO;
        mob.isBallon = c.isBallon;
        // Starting kinematic makes the release visible: the blast has to hand the body over to
        // physics, or the second check in the loop below fails.
        mob.aimMarkers[0]->objectRb->SetKinematic(true);
        mobs.push_back(&mob);
        x += 1;
    }
    Frames(1);
    barrel.Explosion();
    for (size_t i = 0; i < mobs.size(); ++i) {
        // 10 life less the barrel's 4 leaves 6 at every distance from 1 to 2.24, so the damage
        // does not fade with distance as the push may.
        EXPECT_EQ(mobs[i]->live(), 6) << cases[i].what;
        EXPECT_FALSE(mobs[i]->aimMarkers[0]->objectRb->isKinematic()) << cases[i].what;
    }
}

// The blast reaches from the intact barrel but pushes away from its blast
// point, with the barrel's whole power on enemies too; a zone at the blast
// point itself goes straight up.
TEST_F(TrapsTest, ABarrelPushesAwayFromItsBlastPointWithItsWholePower) {
    GameObject& barrelGo = scene.CreateObject("Barrel");
    GameObject& blastPoint = scene.CreateObject("BlastPoint", &barrelGo.transform());
    // The blast point is two units from the barrel's own position, which keeps the centre of reach
    // and the centre of the push apart.
    blastPoint.transform().SetLocalPosition({0, 0, 2});
    Barrel& barrel = barrelGo.AddComponent<Barrel>();
    barrel.barelLiveT = &barrelGo.transform();
    barrel.barelExplosionT = &blastPoint.transform();
    barrel.radius = 4;
    barrel.power = 10;
    // This mob sits exactly on the blast point, where the direction away from it has zero length
    // and cannot be normalised; the upward push is what stands in for it.
    MobParameter& atPoint = Mob("AtPoint", {0, 0, 2}, 100);
    AimMarker& zone = *atPoint.aimMarkers[0];
    Bone& bone = zone.gameObject().AddComponent<Bone>();
    // The bone shares the zone's own body, so a push given through the bone can be read back from
    // objectRb below.
    bone.boneRagdollRb = zone.objectRb;
    zone.bone = &bone;  // an enemy is pushed through its ragdoll bone
    MobParameter& behind = Mob("Behind", {0, 0, 4.5f}, 100, TypeMarker::DynamicObject);
    // A force factor of 1 keeps the mobs' own scaling out of the expected speed, which is worked
    // out from the barrel's power alone.
    atPoint.damageForce = behind.damageForce = 1;
    Frames(1);
    barrel.Explosion();
    // The push is a force, so it becomes velocity only once physics has stepped.
    Frames(1);
    const Vec3 up = atPoint.aimMarkers[0]->objectRb->velocity();
    EXPECT_NEAR(up.x, 0, 1e-4f);
    EXPECT_NEAR(up.z, 0, 1e-4f);
    EXPECT_GT(up.y, 0);
    const Vec3 away = behind.aimMarkers[0]->objectRb->velocity();
    EXPECT_GT(away.z, 0) << "pushed away from the blast point, not from the barrel";
    // Full power for the enemy: falloff 1 at the point, no enemy factor.
    const float mass = atPoint.aimMarkers[0]->objectRb->mass();
    // A force F held for one fixed step changes speed by F * dt / mass. With a step of 0.02 and a
    // mass of 1, for example, a power of 10 would give 0.2.
    EXPECT_NEAR(up.y, 10 * Time::fixedDeltaTime() / mass, 1e-3f);
}

// The player stands in a trigger sphere on a kinematic body: a blast beside
// it (a barrel in the whip's grip) must not turn the player over to physics.
TEST_F(TrapsTest, ABlastLeavesTriggerBodiesAlone) {
    GameObject& barrelGo = scene.CreateObject("Barrel");
    Barrel& barrel = barrelGo.AddComponent<Barrel>();
    barrel.barelLiveT = &barrelGo.transform();
    barrel.radius = 3;
    barrel.power = 10;
    barrel.powerKof = 5;
    GameObject& player = scene.CreateObject("Player");
    // One unit from the barrel is well inside the radius of 3, so distance cannot be the reason
    // the body is spared.
    player.transform().SetPosition({1, 0, 0});
    player.AddComponent<SphereCollider>().SetTrigger(true);
    Rigidbody& playerRb = player.AddComponent<Rigidbody>();
    playerRb.SetKinematic(true);
    Frames(1);
    barrel.Explosion();
    EXPECT_TRUE(playerRb.isKinematic());
}

// ---- crate --------------------------------------------------------------------

// A crate built as the props are: the intact form and, hidden, two pieces
// that are mobs of their own.
struct Crate {
    // The scene owns everything these pointers lead to, so a Crate can be copied freely but must
    // not be used once the scene is gone.
    DOManager* manager = nullptr;
    MobParameter* intact = nullptr;
    std::vector<MobParameter*> pieces;
    GameObject* broken = nullptr;
};

// Builds a whole crate for its tests and wires the death of the intact form to the manager, so
// that damage alone is enough to break it.
class CrateTest : public MobsTest {
protected:
    Crate MakeCrate() {
        Crate c;
        GameObject& root = scene.CreateObject("Crate");
        root.transform().SetPosition({0, 1, 0});
        c.manager = &root.AddComponent<DOManager>();
        c.intact = &Mob("Intact", {0, 1, 0}, 5, TypeMarker::DynamicObject);
        c.intact->gameObject().transform().SetParent(&root.transform());
        c.intact->effectFlamePrs = {&Effect(c.intact->gameObject(), "Flame")};
        c.broken = &scene.CreateObject("Broken", &root.transform());
        // The parent is switched off and the pieces are then put under it, which hides them until
        // the crate breaks.
        c.broken->SetActive(false);
        // The pieces lie on either side of the crate's x = 0. The check that they fly outward
        // relies on this, because it compares the sign of a piece's x with that of its velocity.
        for (float x : {-0.3f, 0.3f}) {
            MobParameter& piece = Mob("Piece", {x, 1, 0}, 3, TypeMarker::DynamicObject);
            piece.gameObject().transform().SetParent(&c.broken->transform());
            piece.damageForce = 5;
            piece.frequencyFlameShock = 0.3f;
            // Pieces are held still until the break, which has to release them.
            piece.aimMarkers[0]->objectRb->SetKinematic(true);
            piece.effectFlamePrs = {&Effect(piece.gameObject(), "Flame")};
            c.pieces.push_back(&piece);
        }
        DOManager& m = *c.manager;
        m.objectLiveT = &c.intact->transform();
        m.objectLiveGo = &c.intact->gameObject();
        m.objectDeadParentT = &c.broken->transform();
        m.objectDeadParentGo = c.broken;
        m.objectMobParameter = c.intact;
        for (MobParameter* p : c.pieces) m.objectDeadMobParameters.emplace_back(p);
        // The lambda refers to the manager component, which lives in the scene, and not to the
        // local Crate, which is gone once this function returns. Without this listener the intact
        // mob would die and nothing would take its place.
        c.intact->onDead.AddListener([&m] { m.Dead(); });
        return c;
    }

    // Hangs a particle system on a child object of the given one. The rate of 40 is the value the
    // burning pieces are later expected to have remembered as their full flame.
    ParticleSystem& Effect(GameObject& on, const char* name) {
        GameObject& g = scene.CreateObject(name, &on.transform());
        ParticleSystem& ps = g.AddComponent<ParticleSystem>();
        ps.emission.rateOverTime = 40;
        return ps;
    }
};

TEST_F(CrateTest, ACrateBreaksIntoPiecesThatFlyApartAndAreMobsOfTheirOwn) {
    Crate c = MakeCrate();
    Frames(1);
    // Damage of 10 exceeds the intact form's life of 5. The swap to the pieces happens inside this
    // call, as the checks right after it run without a frame in between.
    c.intact->aimMarkers[0]->Damage(Vec3(0), 10);
    EXPECT_FALSE(c.intact->gameObject().activeSelf()) << "the intact form is hidden";
    EXPECT_TRUE(c.broken->activeInHierarchy());
    EXPECT_EQ(c.broken->transform().parent(), nullptr) << "loose, no longer under the crate";
    Frames(2);
    for (MobParameter* piece : c.pieces) {
        Rigidbody& rb = *piece->aimMarkers[0]->objectRb;
        EXPECT_FALSE(rb.isKinematic());
        // The product is positive when position and velocity point the same way: a piece at -0.3
        // moving at -1 gives 0.3, while one moving inward gives a negative number.
        const float outward = piece->transform().position().x * rb.velocity().x;
        EXPECT_GT(outward, 0) << "each piece flies away from the middle";
        EXPECT_FALSE(piece->isFlameShock) << "an unburnt crate leaves unburnt pieces";
    }
    // Each piece takes its own hits and dies on its own.
    c.pieces[0]->aimMarkers[0]->Damage(Vec3(0), 3);
    // A hit of 3 uses up a piece's life of 3 exactly, so reaching zero already counts as dead, and
    // the other piece keeps its own life.
    EXPECT_FALSE(c.pieces[0]->isLive());
    EXPECT_TRUE(c.pieces[1]->isLive());
}

TEST_F(CrateTest, ABurningCrateLeavesPiecesBurningForTheTimeItHadLeft) {
    Crate c = MakeCrate();
    c.intact->frequencyFlameShock = 100;  // no ticks: the crate burns without dying
    c.intact->SetFlameShockChange(true);
    // Half a second in the flame builds up the charge that the burn then lives on; the assertion
    // below makes sure there is enough of it to measure.
    Seconds(0.5f);
    c.intact->SetFlameShockChange(false);
    // The charge is read before the killing hit, so the expected burn time does not depend on what
    // the death does to the crate's own state.
    const float charge = c.intact->flameShock;
    ASSERT_GT(charge, 10);
    c.intact->aimMarkers[0]->Damage(Vec3(0), 10);
    for (MobParameter* piece : c.pieces) {
        EXPECT_TRUE(piece->isFlameShock);
        // Ten units of charge are worth one second of burning, so a charge of 20 would leave the
        // pieces burning for 2 seconds.
        EXPECT_NEAR(piece->timeFlameShock, charge / 10, 1e-4f);
        EXPECT_EQ(piece->emiteRates, std::vector<int>{40}) << "full flames while the burn lasts";
    }
}

// ---- balloon ------------------------------------------------------------------

class BalloonTest : public MobsTest {
protected:
    // Hangs a balloon on a rig that has already been built. It holds the root kinematic and locks
    // the hips, so that the balloon carries the enemy instead of physics or its own walking, and a
    // burst has to undo that. It does not start the balloon.
    Balloon& Hang(EnemyRig& r) {
        GameObject& go = scene.CreateObject("Balloon", &r.root->transform());
        go.transform().SetLocalPosition({0, 3, 0});
        Balloon& b = r.root->AddComponent<Balloon>();
        b.balloonGo = &go;
        b.mobParameter = r.mob;
        b.moveT = &r.root->transform();
        b.moveRb = r.rootRb;
        b.moveBone = r.hipsBone;
        b.noiseKof = {1, 0.5f, 1};
        b.speedNoise = 2;
        r.rootRb->SetKinematic(true);
        r.hipsBone->isLock = true;
        r.enemy->enemyParameter.isBalloon = true;
        r.enemy->enemyParameter.isMove = false;
        r.enemy->balloon = &b;
        // The enemy pointer is copied into the listener, since r is only a reference to the
        // caller's rig. This call is how a burst reaches the enemy.
        b.onDead.AddListener([e = r.enemy] { e->SetBalloon(false); });
        return b;
    }
};

TEST_F(BalloonTest, ABalloonEnemyDriftsInsideItsBoxWithoutLandingOrDying) {
    Ground();
    EnemyRig r = Rig({0, 3, 0});
    Wire(r);
    Balloon& b = Hang(r);
    GameObject& spawn = scene.CreateObject("Spawn");
    spawn.transform().SetPosition({0, 3, 0});
    // Waking the enemy starts its balloon too, which is why this test never calls the balloon's
    // Active itself.
    r.enemy->Active(spawn.transform(), "Enemy_0");
    EXPECT_TRUE(b.isActive);
    EXPECT_TRUE(r.mob->isBallon);
    // The enemy may pass the edge of its box by the distance it covers in one frame before it
    // turns back, so the bounds are widened by that much.
    const float overshoot = b.speedNoise * kFrame;
    Vec3 low(1e9f), high(-1e9f);
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        const Vec3 p = r.root->transform().position();
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The box is centred on the spawn point and noiseKof is its half size: x may run from -1 to 1
    // and y from 2.5 to 3.5, plus the overshoot.
    const Vec3 limit = b.noiseKof + Vec3(overshoot);
    EXPECT_LE(high.x, 0 + limit.x);
    EXPECT_GE(low.x, 0 - limit.x);
    EXPECT_LE(high.y, 3 + limit.y);
    EXPECT_GE(low.y, 3 - limit.y);
    EXPECT_GT(high.x - low.x, 1) << "it does drift";
    EXPECT_TRUE(r.mob->isLive()) << "no ground under it, yet on a balloon it lives";
}

TEST_F(BalloonTest, ABurstDropsItsEnemyIntoRagdoll) {
    Ground();
    EnemyRig r = WokenRig({0, 2, 0});
    Balloon& b = Hang(r);
    // This rig was woken before it had a balloon, so the balloon and the mob's flag are set by
    // hand here.
    b.Active();
    r.mob->isBallon = true;
    Frames(2);
    int bursts = 0;
    // A second listener next to the one from Hang counts the bursts without replacing the link to
    // the enemy.
    b.onDead.AddListener([&] { ++bursts; });
    b.Dead();
    EXPECT_EQ(bursts, 1);
    EXPECT_FALSE(b.balloonGo->activeSelf());
    EXPECT_FALSE(b.isActive);
    EXPECT_FALSE(r.hipsBone->isLock);
    EXPECT_FALSE(r.mob->isBallon) << "the enemy hangs from nothing now";
    // The ragdoll may set in at once or after a delay, and either state shows that the drop has
    // begun.
    EXPECT_TRUE(r.mob->isRagdoll() || r.mob->isDelay) << "the drop throws it down";
    const float before = r.hips->transform().position().y;
    Seconds(0.5f);
    EXPECT_LT(r.hips->transform().position().y, before - 0.5f) << "and it falls";
    b.Dead();
    EXPECT_EQ(bursts, 1) << "a balloon bursts once";
}

// ---- fire switch ----------------------------------------------------------------

class FireTest : public MobsTest {
protected:
    // Builds a fire that is out: its trigger starts disabled, and the switch is what enables it
    // once the flames have caught.
    FireTest() {
        GameObject& go = scene.CreateObject("Fire");
        fire = &go.AddComponent<SwitchFire>();
        fire->timeActive = 3;
        trigger = &go.AddComponent<BoxCollider>();
        trigger->SetTrigger(true);
        trigger->SetEnabled(false);
        fire->fireCol = trigger;
        ParticleSystem& flames = scene.CreateObject("Flames", &go.transform()).AddComponent<ParticleSystem>();
        fire->fires = {&flames};
    }
    // An enemy walks into the flames through one of its zones.
    void WalkIn(MobParameter& mob, size_t zone = 0) {
        // The handler is called directly, so no physical overlap is needed, and the trigger's
        // enabled state plays no part in whether the call arrives.
        fire->OnTriggerEnter(*mob.aimMarkers[zone]->GetComponent<Collider>());
    }

    SwitchFire* fire = nullptr;
    BoxCollider* trigger = nullptr;
};

TEST_F(FireTest, TheFlamesCatchHalfASecondAfterTheSwitchAndGoOutAfterItsTime) {
    fire->Active();
    EXPECT_TRUE(fire->fires[0]->isPlaying());
    EXPECT_FALSE(trigger->enabled());
    Seconds(0.55f);
    EXPECT_TRUE(trigger->enabled());
    fire->Active();  // a second strike while it burns changes nothing
    // This ends 3.05 seconds after the first strike, just past timeActive. The fire must be out by
    // then, so its time runs from the strike and not from the moment the flames catch, and the
    // second strike must not have restarted it.
    Seconds(2.5f);
    EXPECT_FALSE(fire->isActive);
    EXPECT_FALSE(trigger->enabled());
    EXPECT_FALSE(fire->fires[0]->isPlaying());
}

TEST_F(FireTest, EachEnemyCatchesFireOncePerActivationForTenSecondsAndTwentyFive) {
    MobParameter& enemy = Mob("Enemy_0", {0, 0, 0}, 100);
    // The second zone becomes aimMarkers[1], which lets the test enter the same mob through
    // another limb.
    ExtraZone(enemy, "Leg", {0, -0.5f, 0});
    enemy.frequencyFlameShock = 100;  // the hit alone, no ticks
    MobParameter& other = Mob("Enemy_1", {2, 0, 0}, 100);
    other.frequencyFlameShock = 100;
    fire->Active();
    Seconds(0.55f);
    WalkIn(enemy);
    EXPECT_EQ(enemy.live(), 75);
    EXPECT_TRUE(enemy.isFlameShock);
    EXPECT_NEAR(enemy.timeFlameShock, 10, kFrame);
    WalkIn(enemy, 1);  // another limb of the same enemy
    WalkIn(enemy);     // and again
    EXPECT_EQ(enemy.live(), 75) << "once per activation";
    WalkIn(other);
    EXPECT_EQ(other.live(), 75) << "every enemy once";
    // Together with the first wait this makes 3.05 seconds, so the first activation is over before
    // the switch is struck again.
    Seconds(2.5f);
    fire->Active();
    Seconds(0.55f);
    WalkIn(enemy, 1);
    // 75 less 25 is 50. The enemy is still within its first ten seconds of burning, so being
    // alight already does not spare it the new hit.
    EXPECT_EQ(enemy.live(), 50) << "a new activation sets it alight again";
}

TEST_F(FireTest, WhatIsNoEnemyDoesNotCatchFire) {
    MobParameter& crate = Mob("Crate", {0, 0, 0}, 100, TypeMarker::DynamicObject);
    fire->Active();
    Seconds(0.55f);
    WalkIn(crate);
    EXPECT_EQ(crate.live(), 100);
    // A refused mob must leave no record of itself behind either.
    EXPECT_TRUE(fire->aimMarkers.empty());
}

// ---- thorn switch -----------------------------------------------------------------

TEST_F(TrapsTest, ThornsAreOutForTheirTimeAndKillTheEnemyTheyTouch) {
    GameObject& go = scene.CreateObject("Thorns");
    SwitchThorn& thorns = go.AddComponent<SwitchThorn>();
    thorns.timeActive = 2;
    thorns.Active();
    EXPECT_TRUE(thorns.isActive);
    // The haptic plays once for each strike that takes effect, so the size of this list tells
    // whether the second strike was ignored.
    EXPECT_EQ(haptics->played(), std::vector<TypeHaptic>{TypeHaptic::Medium});
    thorns.Active();
    EXPECT_EQ(haptics->played().size(), 1u) << "a second strike does nothing";
    Seconds(2.1f);
    EXPECT_FALSE(thorns.isActive);
    thorns.Active();
    EXPECT_TRUE(thorns.isActive) << "it can be set off again";

    // The harm is the thorn's tag: an enemy touching it dies, whatever its zone's share.
    GameObject& spike = scene.CreateObject("Spike");
    // The spike has no link to the switch above; the tag is all the zone has to go by.
    spike.tag = "EnemyDead";
    Collider& spikeCol = spike.AddComponent<BoxCollider>();
    spikeCol.SetTrigger(true);
    // With 40 life and a zone share of only 0.2, the kill cannot be an ordinary small hit.
    MobParameter& enemy = Mob("Enemy_0", {0, 0, 0}, 40, TypeMarker::Enemy, 0.2f);
    enemy.aimMarkers[0]->OnTriggerEnter(spikeCol);
    EXPECT_FALSE(enemy.isLive());
}

// ---- chicken -------------------------------------------------------------------

TEST_F(TrapsTest, AHeldChickenFlapsAtOnceAndLandsWhenLetGoOverGround) {
    Ground();
    MobParameter& mob = Mob("Chicken", {0, 0.05f, 0}, 3, TypeMarker::DynamicObject);
    ChickenDO& chicken = mob.gameObject().AddComponent<ChickenDO>();
    chicken.chickenT = &mob.transform();
    chicken.mobParameter = &mob;
    // The mask is a bit per layer, so only the terrain counts as something to stand on.
    chicken.layerMask = 1 << kTerrainLayer;
    // Kinematic, the chicken stays at the height the test gives it instead of falling between the
    // checks.
    mob.aimMarkers[0]->objectRb->SetKinematic(true);
    Frames(1);
    EXPECT_FALSE(chicken.isAir);
    mob.SetDrag(true);
    Frames(1);
    EXPECT_TRUE(chicken.isAir) << "held, it flaps even with ground under it";
    mob.SetDrag(false);
    Frames(1);
    EXPECT_FALSE(chicken.isAir);
    // At a height of 0.05 the ground counted as being under it; at 3 it has to be out of reach of
    // the same test.
    mob.transform().SetPosition({0, 3, 0});
    Frames(1);
    EXPECT_TRUE(chicken.isAir) << "nothing under it";
}

}  // namespace
}  // namespace lf::test
