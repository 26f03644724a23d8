/*
 * Checks how the player's GetTarget chooses and blends the enemies to look at, how Aim keeps its
 * list of enemy hit zones, and how the camera turn follows the result. The fixture builds a scene
 * by hand: mobs go into the aim list, GetTarget filters them into targets, and the tests read the
 * returned direction together with nearest, average and targetDistanceKof. Those fields live on
 * between calls, so the second of two calls depends on what the first one left. The last tests run
 * frames through a MainLoop, where the turn started by StartRotate reads the same state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerObject.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/flow/GameTypes.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "game/player/Aim.h"
#include "game/player/Player.h"
#include "game/weapons/Whip.h"

namespace lf::test {
namespace {

// A player whose camera stands at the origin looking along +z, with an aim
// zone listing mobs placed by hand: each mob stands on terrain, alive, and is
// looked at through its own body.
class TargetSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RegisterGameTypes();
        player = &MakePlayer(scene);
        // The zone sits on the player's own object, which also serves as the camera here, so mob
        // positions are also offsets from the viewer.
        aim = &player->gameObject().AddComponent<Aim>();
        player->aim = aim;
        player->playerCameraT = &player->transform();
        // Walking points along +x while nearly all mobs stand toward +z, so a fallback to the
        // walking direction is easy to tell from a look at an enemy.
        player->moveDirection = {1, 0, 0};
        player->targetDistanceKof = 1;
    }

    // Builds a mob without listing it. Zone and mob are linked both ways, since the aim list holds
    // zones and selection has to get from a zone to its mob. The defaults make it a valid
    // candidate, and a test then changes just the flag it is about.
    MobParameter& Mob(const std::string& name, Vec3 position, int live = 3) {
        GameObject& g = scene.CreateObject(name);
        g.tag = "Enemy";
        g.transform().SetPosition(position);
        MobParameter& mob = g.AddComponent<MobParameter>();
        mob._live = live;
        mob.isTerrainArea = true;
        mob.camTargetT = &g.transform();
        mob.bodyT = &g.transform();
        AimMarker& zone = g.AddComponent<AimMarker>();
        zone.mobParameter = &mob;
        mob.aimMarkers.push_back(&zone);
        return mob;
    }
    // Goes through AddEnemy, so its checks apply: a name that is already listed is turned away and
    // the mob returned would not be in the list.
    MobParameter& Listed(const std::string& name, Vec3 position, int live = 3) {
        MobParameter& mob = Mob(name, position, live);
        aim->AddEnemy(mob.aimMarkers[0].get());
        return mob;
    }
    // The direction GetTarget answers, as a unit vector.
    Vec3 LookDirection() { return glm::normalize(player->GetTarget()); }
    static Vec3 Toward(Vec3 p) { return glm::normalize(p); }
    std::string NearestName() const {
        return player->nearest ? player->nearest->gameObject().name : std::string("none");
    }

    Scene scene;
    Player* player = nullptr;
    Aim* aim = nullptr;
};

// Both vectors must have unit length, because their dot product is 1 just when they point the same
// way. The tolerance of 1e-5 allows an angle of about a quarter of a degree.
void ExpectSameDirection(Vec3 a, Vec3 b) {
    EXPECT_NEAR(glm::dot(a, b), 1.0f, 1e-5f) << a.x << "," << a.y << "," << a.z;
}

TEST_F(TargetSelectionTest, OneCandidateFourUnitsAwayIsLookedAtExactly) {
    Listed("A", {0, 0, 4});
    ExpectSameDirection(LookDirection(), {0, 0, 1});
    // The factors expected in these tests lie on one line, 0.1 + 0.09 × distance: 4 units give
    // 0.46, 3.5 give 0.415 and 8 give 0.82.
    EXPECT_NEAR(player->targetDistanceKof, 0.46f, 1e-5f);
    EXPECT_EQ(NearestName(), "A");
}

TEST_F(TargetSelectionTest, FarAwayTheViewLooksAtTheMeanAndNearItLeansToTheNearest) {
    Listed("A", {-10, 0, 20});
    Listed("B", {10, 0, 20});
    ExpectSameDirection(LookDirection(), Toward({0, 0, 20}));
    // Both mobs are about 22.4 units away, where the factor has stopped at its upper limit of 1.
    EXPECT_NEAR(player->targetDistanceKof, 1.0f, 1e-5f);
    // B now 5 units away: half way from the mean toward B.
    Listed("C", {0, 0, 5});
    const Vec3 mean = Vec3(0, 0, 45) / 3.0f;
    // The mean is z = 45 / 3 = 15, and half of the way from there to 5 gives the point (0, 0, 10).
    ExpectSameDirection(LookDirection(), Toward(mean + (Vec3(0, 0, 5) - mean) * 0.5f));
}

TEST_F(TargetSelectionTest, TheNearestSwitchesOnlyBeyondTheMargin) {
    // After A at 3.5 units the margin is 0.415: B at 3.2 keeps A (0.3),
    // B at 3.0 takes over (0.5).
    struct Case {
        float bDistance;
        const char* nearest;
    };
    for (const Case c : {Case{3.2f, "A"}, Case{3.0f, "B"}}) {
        // Both cases reuse the names A and B, and a remembered nearest would take part in the next
        // choice, so list and memory are emptied first.
        aim->enemys.clear();
        player->nearest = nullptr;
        player->prevNearest = nullptr;
        MobParameter& a = Listed("A", {0, 0, 3.5f});
        // This first call makes A the nearest and leaves the margin that the second call applies
        // to B.
        player->GetTarget();
        ASSERT_NEAR(player->targetDistanceKof, 0.415f, 1e-5f);
        MobParameter& b = Listed("B", {0, 0, c.bDistance});
        player->GetTarget();
        EXPECT_EQ(NearestName(), c.nearest) << c.bDistance;
        scene.Destroy(a.gameObject());
        scene.Destroy(b.gameObject());
    }
}

TEST_F(TargetSelectionTest, ADeadPreviousNearestIsNeverRestoredByTheMargin) {
    // B is about 3.77 units away, farther than A at 3.5, so distance alone would favour A. A has
    // to be dropped because it is dead, before the margin can bring it back.
    MobParameter& a = Listed("A", {0, 0, 3.5f});
    player->GetTarget();
    Listed("B", {2, 0, 3.2f});
    a.SetLive(0);  // still listed and still there, but no longer a candidate
    ExpectSameDirection(LookDirection(), Toward({2, 0, 3.2f}));
    EXPECT_EQ(NearestName(), "B");
    // The remembered nearest has to move on to B as well, or the dead mob would still be the one
    // compared with on the next call.
    EXPECT_EQ(player->prevNearest.get(), player->nearest.get());
}

TEST_F(TargetSelectionTest, TheMeanIsOverTheCandidatesStillThere) {
    Listed("A", {0, 0, 30});
    MobParameter& gone = Listed("B", {30, 0, 30});
    gone.camTargetT = nullptr;  // its look-at point was destroyed with a cut limb
    ExpectSameDirection(LookDirection(), {0, 0, 1});
    // The direction alone cannot show a wrong divisor: the sum (0, 0, 30) divided by both listed
    // mobs would give (0, 0, 15), which points the same way.
    EXPECT_EQ(player->average, Vec3(0, 0, 30));
    Listed("C", {0, 0, 10}).camTargetT = nullptr;
    // Removes A, the first entry, so that B and C remain listed, both without a look-at point.
    aim->enemys.erase(aim->enemys.begin());
    // No candidate left with a point to look at: along the walking direction.
    EXPECT_EQ(player->GetTarget(), Vec3(1, 0, 0));
}

// A live mob needs terrain or a balloon under it. A dead one counts while isAim is set, and an
// object tagged PlayerDead counts with no life and no ground.
TEST_F(TargetSelectionTest, WhoIsACandidate) {
    struct Case {
        const char* what;
        int live;
        bool isTerrainArea, isAim, isBallon;
        const char* tag;
        bool isCandidate;
    };
    for (const Case c :
         {Case{"standing on terrain", 3, true, false, false, "Enemy", true},
          Case{"off the terrain", 3, false, false, false, "Enemy", false},
          Case{"on a balloon over a gap", 3, false, false, true, "Enemy", true},
          Case{"dead on terrain", 0, true, false, false, "Enemy", false},
          Case{"dead on a balloon", 0, false, false, true, "Enemy", false},
          Case{"dead and held by the whip", 0, false, true, false, "Enemy", true},
          Case{"a projectile flying at the player", 0, false, false, false, "PlayerDead", true}}) {
        aim->enemys.clear();
        MobParameter& mob = Mob(c.what, {0, 0, 20}, c.live);
        mob.isTerrainArea = c.isTerrainArea;
        mob.isAim = c.isAim;
        mob.isBallon = c.isBallon;
        mob.gameObject().tag = c.tag;
        // Pushed straight into the list, past the checks in AddEnemy, so that the outcome depends
        // on GetTarget alone.
        aim->enemys.push_back(mob.aimMarkers[0]);
        const Vec3 look = player->GetTarget();
        EXPECT_EQ(player->targets.size(), c.isCandidate ? 1u : 0u) << c.what;
        // A candidate stands toward +z, so the exact walking direction can come back just when
        // nobody was selected.
        EXPECT_EQ(look == Vec3(1, 0, 0), !c.isCandidate) << c.what;
        scene.Destroy(mob.gameObject());
    }
}

// The mob on the ground drops out when a live enemy without isDelay is there to take the view. If
// it is alone, or the other is delayed too, it stays, so the view is not left without a target.
TEST_F(TargetSelectionTest, AMobGettingUpFromTheGroundIsSkippedWhileAnotherLiveEnemyStands) {
    struct Case {
        const char* what;
        bool isOtherStanding;
        bool isOtherGettingUp;
        size_t candidates;
    };
    for (const Case c :
         {Case{"another stands", true, false, 1}, Case{"it is the only live enemy", false, false, 1},
          Case{"every live enemy is getting up", true, true, 2}}) {
        aim->enemys.clear();
        MobParameter& down = Listed("Down", {0, 0, 20});
        down.isGround = true;
        down.isDelay = true;
        // Null when the case has no second enemy. The uses of other below are guarded by the same
        // flag.
        MobParameter* other = c.isOtherStanding ? &Listed("Other", {5, 0, 20}) : nullptr;
        if (other) other->isDelay = c.isOtherGettingUp;
        player->GetTarget();
        EXPECT_EQ(player->targets.size(), c.candidates) << c.what;
        // With both kept, Down comes first because it was listed first. With Other standing, Down
        // is skipped and Other is the single entry.
        EXPECT_EQ(player->targets.front().get(),
                  c.isOtherStanding && !c.isOtherGettingUp ? &other->transform() : &down.transform())
            << c.what;
        scene.Destroy(down.gameObject());
        if (other) scene.Destroy(other->gameObject());
    }
}

TEST_F(TargetSelectionTest, WhileWalkingTheViewFollowsTheWalkingDirection) {
    Listed("A", {0, 0, 4});
    player->isMove = true;
    // Compared exactly: while isMove is set the walking direction comes back unchanged, even with
    // an enemy 4 units away.
    EXPECT_EQ(player->GetTarget(), Vec3(1, 0, 0));
}

TEST_F(TargetSelectionTest, WhileTheWhipHoldsAMobTheViewFollowsItsRingAlone) {
    Listed("A", {0, 0, 4});
    // Made with Mob and not Listed, so it can be reached just through the whip's targetAimMarker.
    MobParameter& held = Mob("Held", {-6, 0, 6});
    Transform& ring = scene.CreateObject("Ring").transform();
    // The ring hangs 2 units above the mob, so looking at the body instead would give a direction
    // without height and fail.
    ring.SetPosition({-6, 2, 6});
    held.camTargetT = &ring;
    Weapon& whip = scene.CreateObject("Whip").AddComponent<Whip>();
    whip.targetAimMarker = held.aimMarkers[0];
    player->gameWeapon = &whip;
    ExpectSameDirection(LookDirection(), Toward({-6, 2, 6}));
    EXPECT_EQ(player->targets.size(), 1u);
}

// The list takes one zone per object name. A second zone of the same mob, another mob with the
// same name, a mob with another tag and null all leave it at one entry.
TEST_F(TargetSelectionTest, TheAimListHoldsOneZoneOfEachNamedMob) {
    MobParameter& a = Mob("Enemy0", {0, 0, 5});
    AimMarker& second = a.gameObject().AddComponent<AimMarker>();
    second.mobParameter = &a;
    MobParameter& namesake = Mob("Enemy0", {3, 0, 5});
    MobParameter& untagged = Mob("Crate", {1, 0, 5});
    untagged.gameObject().tag = "Untagged";
    aim->AddEnemy(a.aimMarkers[0].get());
    aim->AddEnemy(&second);
    aim->AddEnemy(namesake.aimMarkers[0].get());
    aim->AddEnemy(untagged.aimMarkers[0].get());
    aim->AddEnemy(nullptr);
    ASSERT_EQ(aim->enemys.size(), 1u);
    // The lookup answers yes for a zone that was itself refused, because its mob is already
    // listed. Removal is stricter and needs the very zone that is in the list.
    EXPECT_TRUE(aim->isFindEnemy(second));
    aim->RemoveEnemy(&second);  // another zone of the same mob: not the listed one
    EXPECT_EQ(aim->enemys.size(), 1u);
    aim->RemoveEnemy(a.aimMarkers[0].get());
    EXPECT_TRUE(aim->enemys.empty());
}

// The aim zone as the game has it: a trigger sphere on the player's moving
// body meeting the enemies' hit zones.
TEST_F(TargetSelectionTest, HitZonesEnteringTheTriggerAreListed) {
    Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
    PhysicsSettings::LoadFromContent();
    scene.AddSubsystem<PhysicsWorld>();
    MainLoop loop(scene);
    GameObject& body = player->gameObject();
    body.AddComponent<Rigidbody>().SetKinematic(true);
    SphereCollider& sphere = body.AddComponent<SphereCollider>();
    sphere.SetTrigger(true);
    // With radius 6 the objects at 4, 5 and 3 are inside and Enemy9 at 30 is outside. Crate is
    // inside too, but its tag keeps it off the list.
    sphere.SetRadius(6);
    aim->collider = &sphere;
    for (const auto& [name, tag, z] :
         std::vector<std::tuple<std::string, std::string, float>>{{"Enemy0", "Enemy", 4},
                                                                  {"Bullet1", "PlayerDead", 5},
                                                                  {"Crate", "DynamicObject", 3},
                                                                  {"Enemy9", "Enemy", 30}}) {
        MobParameter& mob = Mob(name, {0, 0, z});
        mob.gameObject().tag = tag;
        mob.gameObject().AddComponent<CapsuleCollider>();
    }
    // Entering is reported by physics steps, so a few frames must run before the list is read.
    for (int i = 0; i < 3; ++i) loop.Frame(0.02f);
    std::vector<std::string> listed;
    for (const auto& zone : aim->enemys) listed.push_back(zone->gameObject().name);
    // Sorted because the order in which the zones enter is not part of what is checked.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"Bullet1", "Enemy0"}));
}

// The view turn, a physics step at a time.
class ViewTurnTest : public TargetSelectionTest {
protected:
    void SetUp() override {
        TargetSelectionTest::SetUp();
        // Replaces the camera set by the base SetUp, which must run first. With its own object the
        // camera can turn without turning the player.
        player->playerCameraT = &scene.CreateObject("Camera").transform();
        player->speedRotate = 3;
        player->isLive = true;
    }
    float AngleToA() const { return math::Angle(player->playerCameraT->forward(), Vec3(1, 0, 0)); }
    // Built after the scene in the base class and destroyed before it, which the loop needs
    // because it works on that scene.
    MainLoop loop{scene};
};

TEST_F(ViewTurnTest, TheCameraTurnsTowardTheTargetAndOneRoutineRunsAtATime) {
    Listed("A", {8, 0, 0});
    player->StartRotate();
    EXPECT_TRUE(player->isRotate);
    EXPECT_NEAR(player->targetDistanceKof, 0.82f, 1e-5f);  // the start sets 1; the first selection follows
    const float before = AngleToA();
    loop.Frame(0.02f);
    const float oneStep = before - AngleToA();
    EXPECT_GT(oneStep, 0.0f);
    player->StartRotate();  // already turning: no second routine
    const float beforeSecond = AngleToA();
    loop.Frame(0.02f);
    // A step shrinks with the angle that is left, so the second one is expected to be the first
    // scaled by beforeSecond / before. Two routines at once would turn about twice as far and miss
    // the tolerance.
    EXPECT_NEAR(beforeSecond - AngleToA(), oneStep * (beforeSecond / before), 0.2f);
    for (int i = 0; i < 300; ++i) loop.Frame(0.02f);
    EXPECT_LT(AngleToA(), 0.5f);
}

TEST_F(ViewTurnTest, AtATimeScaleOfZeroTheViewDoesNotTurnAndDeathEndsTheTurn) {
    Listed("A", {8, 0, 0});
    player->StartRotate();
    const Quat start = player->playerCameraT->rotation();
    Time::SetTimeScale(0);
    for (int i = 0; i < 50; ++i) loop.Frame(0.02f);
    EXPECT_EQ(player->playerCameraT->rotation(), start);
    // Time runs again for the last frame, so an unmoved camera there comes from the player's death
    // and not from the stopped clock.
    Time::SetTimeScale(1);
    player->isLive = false;
    loop.Frame(0.02f);
    EXPECT_FALSE(player->isRotate);
    EXPECT_EQ(player->playerCameraT->rotation(), start);
}

}  // namespace
}  // namespace lf::test
