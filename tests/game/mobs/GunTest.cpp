/*
 * Tests the gun, the mount that turns it, the section that arms it and the bullet it fires, with a
 * player reduced to the fields these read. A gun counts up to its reload time, creates a bullet
 * from the template and, unless it shoots by itself, waits for that bullet to die. The bullet
 * flies at the player's eyes until it arrives, passes, or is gripped and sent back, when it turns
 * on enemies. Most expectations follow from a speed of 6 units and a reload of 3 seconds, so
 * changing either means working out the waiting times again.
 */
#include <memory>
#include <string>

#include "MobsFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "game/levels/Level.h"
#include "game/levels/Section.h"
#include "game/levels/SectionEntry.h"
#include "game/mobs/GunMount.h"
#include "game/mobs/Bullet.h"
#include "game/mobs/DOManager.h"
#include "game/mobs/RocketGun.h"
#include "game/player/Aim.h"
#include "game/player/Player.h"
#include "game/weapons/Whip.h"

namespace lf::test {
namespace {

// A bullet as the game's content builds one: the flying body is the bullet's
// mob, tagged "PlayerDead", held still by its frozen axes; the ragdoll hook
// sends it back, the death hook lets it fall.
const char* kBullet = R"({"name": "Bullet", "components": [
  {"type": "Bullet", "dOManager": "#root/Body:DOManager", "mobParameter": "#root/Body:MobParameter",
   "tagName": "DynamicObject", "speed": 6, "isTargetPlayer": true}],
  "children": [{"name": "Body", "tag": "PlayerDead", "active": false, "components": [
    {"type": "Rigidbody", "isUsingGravity": false, "constraints": 126},
    {"type": "SphereCollider", "radius": 0.1},
    {"type": "MobParameter", "typeMob": 2, "typeDO": 1, "_live": 1, "damage": 30, "bodyT": "#self",
     "aimMarkers": ["#self:AimMarker"],
     "onRagdoll": [{"target": "#root:Bullet", "op": "RefreshRagdol"}],
     "onDead": [{"target": "#root:Bullet", "op": "Dead"}]},
    {"type": "AimMarker", "objectT": "#self", "objectRb": "#self:Rigidbody", "mobParameter": "#self:MobParameter",
     "damageKof": 1},
    {"type": "DOManager", "objectLiveT": "#self", "objectLiveGo": "#self", "objectMobParameter": "#self:MobParameter"}]}]})";

// The player stands at the origin looking down +z with its eyes at 1.6 and
// the whip's hand beside them; a gunner's gun 10 units ahead.
class GunTest : public MobsTest {
protected:
    GunTest() {
        // Registered under a path, so that Load finds the bullet template by name without a file
        // behind it.
        Assets::Add<Template>("test/bullet.json",
                              std::make_shared<Template>(nlohmann::ordered_json::parse(kBullet), "test/bullet.json"));
        GameObject& playerGo = scene.CreateObject("Player");
        playerGo.SetActive(false);  // only its fields are read
        player = &playerGo.AddComponent<Player>();
        camera = &scene.CreateObject("Camera").transform();
        camera->SetPosition({0, 1.6f, 0});
        hand = &scene.CreateObject("Hand").transform();
        hand->SetPosition({0.3f, 1.4f, 0.3f});
        aim = &playerGo.AddComponent<Aim>();
        whip = &playerGo.AddComponent<Whip>();
        whip->weaponHandT = hand;
        player->playerCameraT = camera;
        player->aim = aim;
        player->gameWeapon = whip;
        // The level logic is how the game reaches this player: through it go the eyes, the aim's
        // list of targets and the whip's hand.
        logic->player = player;
    }

    // A gun carried by a one-zone mob whose main zone holds it.
    RocketGun& Gun(const Vec3& at = {0, 1.5f, 10}) {
        MobParameter& carrier = Mob("Gunner", at, 10);
        // Marks the zone as still holding the gun. The gun counts only while this is set, the
        // carrier lives and nobody grips it.
        carrier.aimMarkers[0]->isDOObject = true;
        RocketGun& gun = carrier.gameObject().AddComponent<RocketGun>();
        gun.mobParameter = &carrier;
        gun.rocketGunT = &carrier.transform();
        gun.bulet = Assets::Load<Template>("test/bullet.json");
        gun.timeReolad = 3;
        // Becomes part of each bullet's name along with the shot number: the first one is
        // "Bullet_Enemy_0_1".
        gun.name = "Enemy_0";
        gun.target = camera;
        return gun;
    }

    // A bullet launched from `from` at the player's eyes.
    Bullet& Launch(const Vec3& from) {
        Bullet& b = *Instantiate(*Assets::Load<Template>("test/bullet.json")).GetComponent<Bullet>();
        // The target is passed as a transform and the name is written out as a gun would compose
        // it for its first shot.
        b.Active(from, *camera, "Enemy_0_1");
        return b;
    }

    // The flying part is the Body child, so positions, layers and constraints are read there and
    // not on the bullet's root.
    static Transform& Body(Bullet& b) { return *b.dOManager->objectLiveT; }
    static MobParameter& MobOf(Bullet& b) { return *b.mobParameter; }

    // The whip grips the bullet and lets it go, as a drag strike does.
    static void GripAndRelease(Bullet& b) {
        // The order matters: drag and aim are cleared before the ragdoll is switched off, so the
        // hook raised by that last call finds the bullet already let go and sends it back.
        MobParameter& mob = MobOf(b);
        mob.isAim = true;
        mob.SetDrag(true);
        mob.SetRagdoll(true);
        mob.SetDrag(false);
        mob.isAim = false;
        mob.SetRagdoll(false);
    }

    bool isListed(Bullet& b) const { return aim->isFindEnemy(*MobOf(b).aimMarkers[0]); }

    Player* player = nullptr;
    Aim* aim = nullptr;
    Whip* whip = nullptr;
    Transform* camera = nullptr;
    Transform* hand = nullptr;
};

// ---- the gun -------------------------------------------------------------------

TEST_F(GunTest, AGunFiresAfterItsHeadStartThenWaitsForItsBulletUnlessAutoShooting) {
    for (const bool isAutoShoot : {false, true}) {
        // From 100 units away a bullet needs more than 16 s to arrive, so none ends its flight
        // during the test and frees a waiting gun.
        RocketGun& gun = Gun({isAutoShoot ? 5.0f : -5.0f, 1.5f, 100});
        gun.isAutoShoot = isAutoShoot;
        gun.SetIsActive(true);
        // The count starts at a head start between 1 and 4 and fires at 3. From 1 the first shot
        // takes 2 s; from 3 or more it is due at once.
        EXPECT_GE(gun.currentTimeReolad, 1) << isAutoShoot;
        EXPECT_LE(gun.currentTimeReolad, 4) << isAutoShoot;
        Seconds(2.05f);
        EXPECT_EQ(gun.id, 1) << "the first shot comes within two seconds; auto " << isAutoShoot;
        ASSERT_TRUE(gun.bufBulet);
        EXPECT_EQ(MobOf(*gun.bufBulet).aimMarkers[0]->gameObject().name, "Bullet_Enemy_0_1");
        EXPECT_EQ(MobOf(*gun.bufBulet).gameObject().tag, "PlayerDead");
        // 5.15 s have now passed. The first shot came between 0 and 2 s, so an auto-shooting gun
        // has fired its second between 3 and 5 s and cannot fire a third before 6 s.
        Seconds(3.1f);  // the bullet, far away at 6 a second, still flies
        EXPECT_EQ(gun.id, isAutoShoot ? 2 : 1) << isAutoShoot;
        gun.SetIsActive(false);
        // The count is cleared by the gun's next update, not by the call itself.
        Frames(1);
        EXPECT_EQ(gun.currentTimeReolad, 0) << "unarming resets the count";
    }
}

TEST_F(GunTest, AGunNextFiresOnceItsBulletIsDead) {
    RocketGun& gun = Gun({0, 1.5f, 40});
    gun.SetIsActive(true);
    Seconds(2.05f);
    ASSERT_EQ(gun.id, 1);
    // At 40 units the bullet would fly for over 6 s, longer than this test lasts, so its death
    // here is what lets the gun fire again.
    MobOf(*gun.bufBulet).Kill();
    Seconds(3.1f);
    EXPECT_EQ(gun.id, 2);
}

TEST_F(GunTest, AGunHoldsItsCountWhileGrippedAndStopsOnceTornOffOrDead) {
    struct Case {
        const char* what;
        void (*change)(MobParameter& carrier);
        bool isCountHeld;
    };
    const Case cases[] = {
        {"gripped", [](MobParameter& c) { c.isAim = true; }, true},
        {"torn off", [](MobParameter& c) { c.aimMarkers[0]->isDOObject = false; }, true},
        {"dead", [](MobParameter& c) { c.SetLive(0); }, true},
    };
    for (const Case& c : cases) {
        RocketGun& gun = Gun();
        gun.SetIsActive(true);
        // Replaces the varying head start with a known count. Left alone the gun would fire 2 s
        // later, well within the 5 s waited.
        gun.currentTimeReolad = 1;
        // Applied before a frame has run, so the count must stay at exactly 1: it is held, neither
        // going on nor reset.
        c.change(*gun.mobParameter);
        Seconds(5);
        EXPECT_EQ(gun.id, 0) << c.what;
        EXPECT_FLOAT_EQ(gun.currentTimeReolad, 1) << c.what;
    }
}

// A gun torn from its gunner's grip by the whip lies armed on the ground
// but never fires again.
TEST_F(GunTest, AGunTornOffByTheWhipStopsFiring) {
    RocketGun& gun = Gun();
    GameObject& carried = scene.CreateObject("Carried");
    DOManager& held = carried.AddComponent<DOManager>();
    // The gun gets a mob of its own, apart from the gunner's, which is what the zone lets go of
    // when it is torn off.
    held.objectMobParameter = &Mob("GunMob", {0, 1.5f, 10}, 5, TypeMarker::DynamicObject);
    gun.mobParameter->aimMarkers[0]->doDOObject = &held;
    gun.SetIsActive(true);
    Seconds(2.05f);
    ASSERT_EQ(gun.id, 1);
    // With its bullet dead the gun has nothing to wait for, so the silence that follows comes from
    // the tearing off alone.
    MobOf(*gun.bufBulet).Kill();
    gun.mobParameter->aimMarkers[0]->TakeOffDOObject();
    Seconds(8);
    // Armed and counting are separate states: torn off, the gun stays armed but its count stands
    // still for more than two reload times.
    EXPECT_TRUE(gun.IsActive());
    EXPECT_EQ(gun.id, 1);
}

// A gun that stands in a section has no enemy to give it a name and a
// target: it aims at the player's eyes, and two such guns never give two
// bullets the same name, so the player's aim zone lists both.
TEST_F(GunTest, SectionGunsArmedWithoutATargetAimAtThePlayerWithUniqueBulletNames) {
    GameObject& sectionGo = scene.CreateObject("Section");
    Section& section = sectionGo.AddComponent<Section>();
    for (const float x : {-3.0f, 3.0f}) {
        RocketGun& gun = Gun({x, 1.5f, 40});
        // Mob, name and target are all cleared, since Gun() fills them in as for an enemy's gun.
        // The target and a unique name then have to be found when the section arms it.
        gun.mobParameter = nullptr;  // a turret stands on its own
        gun.name.clear();
        gun.target = nullptr;
        section.rocketGuns.push_back(&gun);
    }
    section.ActiveRocketGun();
    // Long enough for both guns whatever their head start, and too short for a bullet to cover the
    // 40 units.
    Seconds(4.05f);
    RocketGun& a = *section.rocketGuns[0];
    RocketGun& b = *section.rocketGuns[1];
    ASSERT_TRUE(a.bufBulet && b.bufBulet);
    EXPECT_EQ(a.bufBulet->targetPosition.get(), camera);
    const std::string nameA = MobOf(*a.bufBulet).gameObject().name;
    const std::string nameB = MobOf(*b.bufBulet).gameObject().name;
    EXPECT_NE(nameA, nameB);
    EXPECT_TRUE(isListed(*a.bufBulet));
    EXPECT_TRUE(isListed(*b.bufBulet));
    // The first gun stands at x = -3, and both directions have length 1, so a dot product of 1
    // means the bullet heads straight for the eyes.
    const Vec3 heading = glm::normalize(camera->position() - Vec3(-3, 1.5f, 40));
    EXPECT_NEAR(glm::dot(glm::normalize(a.bufBulet->target), heading), 1, 1e-4);
}

// A level of two sections whose first holds a standing gun, its entry hook
// bound as the levels bind it: the section arms the gun, leaving disarms it.
struct GunSection {
    Level* level = nullptr;
    SectionEntry* entry = nullptr;
    RocketGun* gun = nullptr;
    // Counted in the hooks, so that a test can tell one entry from an entry repeated every frame.
    int enters = 0;
    int leaves = 0;
};

// Builds a fresh level for each case and keeps it in one member. The reference Build returns is to
// that member, so the next call overwrites what an earlier one gave out.
class SectionGunTest : public GunTest {
protected:
    GunSection& Build() {
        // Clears the counts and pointers of the case before.
        built = GunSection{};
        GameObject& root = scene.CreateObject("Level");
        Level& level = root.AddComponent<Level>();
        for (int i = 0; i < 2; ++i) {
            GameObject& g = scene.CreateObject("Section" + std::to_string(i), &root.transform());
            level.sections.push_back(&g.AddComponent<Section>());
        }
        RocketGun& gun = Gun({0, 1.5f, 40});
        // Without a mob the gun has no carrier to check and counts whenever it is armed.
        gun.mobParameter = nullptr;
        level.sections[0]->rocketGuns.push_back(&gun);
        SectionEntry& entry = root.AddComponent<SectionEntry>();
        entry.section = level.sections[0].get();
        built.level = &level;
        built.entry = &entry;
        built.gun = &gun;
        // The hooks capture the fixture and look the level up in the member when they run, so they
        // act on the level built last.
        entry.onEnter.AddListener([this] {
            ++built.enters;
            built.level->sections[0]->ActiveRocketGun();
        });
        entry.onLeave.AddListener([this] {
            ++built.leaves;
            built.gun->SetIsActive(false);
        });
        logic->gameLevel = &level;
        return built;
    }

    GunSection built;
};

TEST_F(SectionGunTest, ASectionArmsItsGunsOnlyWhileThePlayerStandsInItDuringPlay) {
    struct Case {
        const char* what;
        bool isGame;
        int current;
        bool isWalking;
        bool isInside;
    };
    // Being inside takes three things: a running game, this section's index as the current one,
    // and a player who is not walking. Each of the last three cases breaks just one of them.
    const Case cases[] = {
        {"standing in it during play", true, 0, false, true},
        {"walking up to it", true, 0, true, false},
        {"in another section", true, 1, false, false},
        {"before play or after the level", false, 0, false, false},
    };
    for (const Case& c : cases) {
        GunSection& s = Build();
        logic->isGame = c.isGame;
        s.level->currentSection = c.current;
        player->isMove = c.isWalking;
        Frames(3);
        EXPECT_EQ(s.entry->isInside, c.isInside) << c.what;
        EXPECT_EQ(s.enters, c.isInside ? 1 : 0) << c.what << ": entered once, not every frame";
        EXPECT_EQ(s.leaves, 0) << c.what;
        EXPECT_EQ(s.gun->IsActive(), c.isInside) << c.what;
        // Disarmed by hand, so that a gun of this case cannot shoot into the next.
        s.gun->SetIsActive(false);
        scene.Destroy(s.level->gameObject());
        // Gives the Destroy above a frame to take effect before the next level is built.
        Frames(1);
    }
}

TEST_F(SectionGunTest, LeavingTheSectionDisarmsItsGunsWhicheverWayThePlayerGoes) {
    struct Case {
        const char* what;
        void (*leave)(GameLogic& logic, Level& level, Player& player);
    };
    // Each case starts from a player standing inside and changes one condition, which alone must
    // be enough to leave.
    const Case cases[] = {
        {"walks on", [](GameLogic&, Level&, Player& p) { p.isMove = true; }},
        {"stands in the next section", [](GameLogic&, Level& l, Player&) { l.currentSection = 1; }},
        {"the level ends (won or lost)", [](GameLogic& g, Level&, Player&) { g.isGame = false; }},
    };
    for (const Case& c : cases) {
        GunSection& s = Build();
        logic->isGame = true;
        player->isMove = false;
        Frames(2);
        ASSERT_TRUE(s.gun->IsActive()) << c.what;
        const int shots = s.gun->id;  // a head start may have fired one at once
        c.leave(*logic, *s.level, *player);
        Frames(2);
        EXPECT_FALSE(s.entry->isInside) << c.what;
        EXPECT_EQ(s.leaves, 1) << c.what;
        EXPECT_FALSE(s.gun->IsActive()) << c.what;
        // Twice the reload time, so a gun that still counted would have come round to a shot.
        Seconds(6);
        EXPECT_EQ(s.gun->id, shots) << c.what << ": a gun behind the player stays silent";
        scene.Destroy(s.level->gameObject());
        Frames(1);
    }
}

// A turret's head on its mount, the target off to its right: armed, it
// swings round at its turning speed; unarmed or no longer counting, it
// stays where it was left.
TEST_F(GunTest, AGunMountTurnsTheHeadToItsTargetOnlyWhileTheGunIsArmedAndCounts) {
    struct Case {
        const char* what;
        bool isArmed;
        void (*change)(RocketGun& gun);
        bool isTurning;
    };
    const Case cases[] = {
        {"armed", true, [](RocketGun&) {}, true},
        {"unarmed", false, [](RocketGun&) {}, false},
        {"armed with its head torn off", true, [](RocketGun& g) { g.mobParameter->aimMarkers[0]->isDOObject = false; }, false},
        {"armed and broken", true, [](RocketGun& g) { g.mobParameter->SetLive(0); }, false},
    };
    for (const Case& c : cases) {
        RocketGun& gun = Gun({0, 1.6f, 10});
        gun.timeReolad = 100;  // no shot meanwhile
        gun.target = &scene.CreateObject("Target").transform();
        gun.target->SetPosition({10, 1.6f, 10});  // 90 degrees to the head's right
        Transform& head = scene.CreateObject("Head", &gun.transform()).transform();
        // No rotation: the head looks along +z, and the target lies along +x.
        head.SetRotation(Quat(1, 0, 0, 0));
        GunMount& mount = gun.gameObject().AddComponent<GunMount>();
        mount.rocketGun = &gun;
        mount.headT = &head;
        mount.speedRotate = 90;
        gun.SetIsActive(c.isArmed);
        // Made after arming, so the last two cases have an armed gun that no longer counts, and
        // the mount must heed the count as well.
        c.change(gun);
        Seconds(0.5f);
        const float turned = math::Angle(head.forward(), Vec3(0, 0, 1));
        if (c.isTurning) {
            EXPECT_NEAR(turned, 45, 2) << c.what << ": half a second at 90 degrees a second";
        } else {
            EXPECT_NEAR(turned, 0, 1e-3) << c.what;
        }
        // 1.5 s at 90 degrees a second would be 135. The head must stop at 90 and not swing past
        // its target.
        Seconds(1);
        const float toTarget = math::Angle(head.forward(), Vec3(1, 0, 0));
        EXPECT_NEAR(toTarget, c.isTurning ? 0 : 90, c.isTurning ? 1 : 1e-3) << c.what << ": comes to rest on it";
        scene.Destroy(gun.gameObject());
        Frames(1);
    }
}

// ---- the bullet ------------------------------------------------------------------

TEST_F(GunTest, ABulletThatReachesThePlayerLosesTheLevelOnlyWhileThePlayerStandsAndFights) {
    struct Case {
        const char* what;
        bool isMove;
        bool isGame;
        bool isLost;
    };
    const Case cases[] = {{"standing and fighting", false, true, true},
                          {"walking to the next section", true, true, false},
                          {"after the level ended", false, false, false}};
    for (const Case& c : cases) {
        // All three flags are set anew for each case, because a lost level clears isGame and
        // isLive.
        player->isMove = c.isMove;
        player->isLive = true;
        logic->isGame = c.isGame;
        Bullet& b = Launch({0, 1.6f, 6});
        EXPECT_TRUE(isListed(b)) << c.what;
        // The 6 units to the player take one second. After 1.2 s a bullet that was not stopped is
        // about 1.2 units behind the player.
        Seconds(1.2f);
        EXPECT_EQ(b.isDoneTarget, c.isLost) << c.what;
        EXPECT_EQ(logic->isGame, c.isGame && !c.isLost) << c.what;
        EXPECT_EQ(player->isLive, !c.isLost) << c.what;
        if (c.isLost) {
            EXPECT_NEAR(Body(b).position().z, 0, 0.5f) << c.what << ": it stops at the player";
            EXPECT_FALSE(MobOf(b).isLive()) << c.what << ": and bursts there";
        } else {
            EXPECT_LT(Body(b).position().z, -0.5f) << c.what << ": it passes and flies on";
            EXPECT_TRUE(MobOf(b).isLive()) << c.what;
        }
        EXPECT_FALSE(isListed(b)) << c.what << ": spent or gone by, it is no target";
    }
}

TEST_F(GunTest, ABulletLeavesItsLaunchLayerOnceClearOfTheGun) {
    Bullet& b = Launch({0, 1.6f, 20});
    const int launchLayer = Body(b).gameObject().layer();
    // At 6 units a second the bullet has gone 1.2 units here and 2.4 at the second check; the
    // change of layer falls between them.
    Seconds(0.2f);
    EXPECT_EQ(Body(b).gameObject().layer(), launchLayer);
    Seconds(0.2f);
    EXPECT_EQ(Body(b).gameObject().layer(), Layers::NameToLayer("DynamicObject"));
    EXPECT_FALSE(b.isLayer);
}

// Gripped, the bullet is a free body; let go, it flies away from the whip's
// hand three times as fast, the faster the farther it was from the hand.
TEST_F(GunTest, ABulletSentBackFliesFromTheHandThreeTimesAsFastAndIsNoLongerATarget) {
    for (const float away : {1.0f, 2.0f}) {
        Bullet& b = Launch({0, 1.6f, 20});
        Frames(1);
        // Placed straight ahead of the hand, so that its distance is exactly the factor under
        // test.
        Body(b).SetPosition(hand->position() + Vec3(0, 0, away));
        Rigidbody& rb = *MobOf(b).aimMarkers[0]->objectRb;
        // The same steps as GripAndRelease, written out so the constraints can be read while the
        // bullet is still gripped.
        MobParameter& mob = MobOf(b);
        mob.isAim = true;
        mob.SetDrag(true);
        mob.SetRagdoll(true);
        EXPECT_EQ(rb.constraints(), TypeConstraints::None) << "gripped, it is free";
        mob.SetDrag(false);
        mob.isAim = false;
        mob.SetRagdoll(false);
        EXPECT_EQ(rb.constraints(), TypeConstraints::FreezeAll) << "let go, it is held on its course";
        EXPECT_TRUE(b.isOneReverse);
        // The tag was "PlayerDead" in flight. The new one comes from the template's tagName and
        // marks the bullet as no longer a danger to the player.
        EXPECT_EQ(mob.gameObject().tag, "DynamicObject");
        EXPECT_FALSE(isListed(b));
        const Vec3 before = Body(b).position();
        // One direct call, so the distance covered belongs to exactly one step.
        b.FixedUpdate();  // one physics step
        const float moved = glm::distance(Body(b).position(), before);
        // Three times the speed of 6, times the distance from the hand: 18 units a second from 1
        // unit away, 36 from 2.
        EXPECT_NEAR(moved, 3 * 6 * away * Time::fixedDeltaTime(), 1e-4f) << away;
        EXPECT_GT(Body(b).position().z, before.z) << "away from the hand";
    }
}

TEST_F(GunTest, ABulletSentBackKillsItselfOnTheFirstEnemyItTouchesAndDamagesIt) {
    Bullet& b = Launch({0, 1.6f, 20});
    Frames(1);
    // Only a bullet sent back harms enemies, so it has to go through the whip before it touches
    // one.
    GripAndRelease(b);
    MobParameter& first = Mob("First", {0, 1.6f, 25}, 20);
    MobParameter& second = Mob("Second", {0, 1.6f, 26}, 20);
    AimMarker& bulletZone = *MobOf(b).aimMarkers[0];
    Touch(bulletZone, *first.aimMarkers[0]->GetComponent<Collider>());
    EXPECT_FALSE(MobOf(b).isLive());
    EXPECT_FALSE(first.isLive()) << "30 damage against 20 life";
    // The first contact is ended before the second begins, so what protects the second enemy is
    // the bullet's death and not a contact still open.
    Part(bulletZone, *first.aimMarkers[0]->GetComponent<Collider>());
    Touch(bulletZone, *second.aimMarkers[0]->GetComponent<Collider>());
    EXPECT_EQ(second.live(), 20) << "a dead bullet is harmless";
    EXPECT_EQ(b.dOManager->objectLiveT->gameObject().GetComponent<Rigidbody>()->constraints(), TypeConstraints::None)
        << "dead, it falls";
}

// Flying at the player, a bullet is no danger to the enemies it passes.
TEST_F(GunTest, ABulletFlyingAtThePlayerPassesEnemiesBy) {
    // Not gripped, which is the one difference that matters from the test before: the same touch
    // now costs neither side any life.
    Bullet& b = Launch({0, 1.6f, 20});
    MobParameter& enemy = Mob("Enemy", {0, 1.6f, 15}, 20);
    Touch(*MobOf(b).aimMarkers[0], *enemy.aimMarkers[0]->GetComponent<Collider>());
    EXPECT_TRUE(MobOf(b).isLive());
    EXPECT_EQ(enemy.live(), 20);
}

}  // namespace
}  // namespace lf::test
