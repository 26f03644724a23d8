/*
 * Walks a player along lists of points and checks where it stands, which way it heads and when the
 * walk ends. StartMove puts the player on the first point and runs the first step in the call
 * itself; each later frame runs one physics step, so after Steps(n) the walk has taken n + 1
 * steps. A point's jump flag applies to the leg that leads to it. When a walk ends, isMove turns
 * false and onEndMove fires once, which the fixture counts in ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayerObject.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeBuilder.h"
#include "game/flow/GameTypes.h"
#include "game/persistence/Parameter.h"
#include "game/player/Player.h"
#include "game/weapons/Whip.h"

namespace lf::test {
namespace {

// A player at 4 units a second on foot and 2 on jumps, one physics step
// (0.02 s) a frame.
class PlayerWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RegisterGameTypes();
        player = &MakePlayer(scene);
        player->playerCameraT = &scene.CreateObject("Camera", &player->transform()).transform();
        player->speedMove = 4;
        player->speedJump = 2;
        // Constant, so that a jump lifts the player by exactly 1 at whatever time the curve is
        // read.
        player->jumpOffset = AnimationCurve::Constant(-10, 10, 1);
        player->isLive = true;
        player->onEndMove.AddListener([this] { ++ends; });
    }
    // Each call makes a new object, so two points at the same position are still different
    // targets.
    Point At(Vec3 position, bool isJump = false, Vec3 forward = {0, 0, 1}) {
        Transform& t = scene.CreateObject("Point").transform();
        t.SetPosition(position);
        t.SetForward(forward);
        return {&t, isJump};
    }
    void Steps(int count) {
        // The frame time equals the physics step, so a count of frames is also a count of steps.
        for (int i = 0; i < count; ++i) loop.Frame(0.02f);
    }
    Vec3 position() const { return player->playerT->position(); }

    Scene scene;
    MainLoop loop{scene};
    Player* player = nullptr;
    int ends = 0;
};

TEST_F(PlayerWalkTest, WalksAtItsSpeedAndEndsExactlyOnTheLastPoint) {
    player->StartMove({At({0, 0, 0}), At({0, 0, 2})});
    EXPECT_TRUE(player->isMove);
    // The first step runs in the call; each takes 0.02 s at 4 units a second.
    Steps(12);
    // 13 steps of 0.08 give 1.04, about halfway along the leg of 2.
    EXPECT_NEAR(position().z, 13 * 0.02f * 4, 1e-4f);
    // The leg needs 25 steps, so these run well past its end. The player must still stand exactly
    // on the point, and the end must be reported only once.
    Steps(30);
    EXPECT_FALSE(player->isMove);
    EXPECT_EQ(position(), Vec3(0, 0, 2));
    EXPECT_EQ(ends, 1);
}

TEST_F(PlayerWalkTest, ALegOfZeroLengthLastsOnePhysicsStepAndLeavesThePlayerOnThePoint) {
    // Starts away from the path, to show that StartMove places the player on the first point.
    player->playerT->SetPosition({3, 0, 0});
    player->StartMove({At({0, 0, 0}), At({0, 0, 0})});
    EXPECT_EQ(position(), Vec3(0, 0, 0));
    // The step inside the call does not end the leg, even with no distance to cover; the next one
    // does.
    EXPECT_TRUE(player->isMove);
    Steps(1);
    EXPECT_FALSE(player->isMove);
    EXPECT_EQ(ends, 1);
}

TEST_F(PlayerWalkTest, AJumpLegUsesTheJumpSpeedAndLiftsThePlayerByTheCurve) {
    player->StartMove({At({0, 0, 0}), At({0, 0, 2}, true), At({0, 0, 4})});
    Steps(12);  // a quarter of the jump leg at 2 units a second
    // 13 steps of 0.04 give 0.52 of the jump's 2 units.
    EXPECT_NEAR(position().z, 13 * 0.02f * 2, 1e-4f);
    EXPECT_NEAR(position().y, 1.0f, 1e-4f);
    // 64 steps have now run. The jump takes about 50 of them, and the rest cover roughly half of
    // the flat leg at 0.08 each, so the height is on its way from 1 down to 0.
    Steps(51);  // on into the flat leg, which starts from the lifted end of the jump
    EXPECT_GT(position().z, 2.0f);
    EXPECT_GT(position().y, 0.0f);
    EXPECT_LT(position().y, 1.0f);
    Steps(40);
    EXPECT_EQ(position(), Vec3(0, 0, 4));
}

TEST_F(PlayerWalkTest, AJumpEndsOnItsPointLiftedByTheCurvesValuePastItsEnd) {
    struct Case {
        const char* curve;
        AnimationCurve jumpOffset;
        float endHeight;
        float tolerance;
    };
    // The curve is read at the leg's unclamped time, so the last step adds
    // what the curve gives just past 1: its last key's value when it is held.
    AnimationCurve looping = AnimationCurve::Linear(0, 0, 1, 0.25f);
    // One step is 0.02 of this leg's time, so the last step reads the looped curve at most 0.02
    // after its start. That gives a height of up to 0.02 * 0.25 = 0.005, hence the wider tolerance
    // of 0.01 for this case.
    looping.postWrapMode = TypeWrapMode::Loop;
    const std::vector<Case> cases = {
        {"a hump back to the ground", AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}), 0, 1e-4f},
        {"a rise held past its end", AnimationCurve::Linear(0, 0, 1, 0.25f), 0.25f, 1e-4f},
        {"a rise that starts over past its end", looping, 0, 0.01f}};
    for (const Case& c : cases) {
        player->playerT->SetPosition({0, 0, 0});
        player->jumpOffset = c.jumpOffset;
        player->StartMove({At({0, 0, 0}), At({0, 0, 2}, true)});
        float highest = 0;
        // The leg takes about 50 steps. The limit of 80 makes a walk that never ends fail the
        // check below and not hang the test.
        for (int i = 0; i < 80 && player->isMove; ++i) {
            Steps(1);
            highest = std::max(highest, position().y);
        }
        EXPECT_FALSE(player->isMove) << c.curve;
        EXPECT_NEAR(position().z, 2.0f, 1e-5f) << c.curve;
        EXPECT_NEAR(position().y, c.endHeight, c.tolerance) << c.curve;
        // Shows that the player really rose on the way, which the end height of 0 in two of the
        // cases would not tell.
        EXPECT_GT(highest, 0.2f) << c.curve;
    }
}

TEST_F(PlayerWalkTest, TheWalkingDirectionBlendsFromLegToLegAndEndsOnTheLastPointsForward) {
    player->StartMove({At({0, 0, 0}), At({0, 0, 2}), At({2, 0, 2}, false, {1, 0, 0})});
    // First step of the first leg: almost (p1 - p0).
    EXPECT_NEAR(glm::dot(glm::normalize(player->moveDirection), Vec3(0, 0, 1)), 1.0f, 0.01f);
    // 12 steps of 0.08 give 0.96 of the first leg's 2, a share of 0.48. A linear blend there is
    // about (0.96, 0, 1.04), so x and z differ by 0.08, within the tolerance of 0.1.
    Steps(11);
    // Halfway: between (0, 0, 2) and (2, 0, 0).
    EXPECT_NEAR(player->moveDirection.x, player->moveDirection.z, 0.1f);
    Steps(60);
    EXPECT_NEAR(glm::dot(glm::normalize(player->moveDirection), Vec3(1, 0, 0)), 1.0f, 1e-5f);
}

TEST_F(PlayerWalkTest, AtATimeScaleOfZeroTheWalkDoesNotAdvance) {
    player->StartMove({At({0, 0, 0}), At({0, 0, 2})});
    // Read after StartMove, whose own first step has already moved the player.
    const Vec3 start = position();
    Time::SetTimeScale(0);
    Steps(100);
    EXPECT_EQ(position(), start);
    EXPECT_TRUE(player->isMove);
    // The time scale is shared by the whole process, so it is put back for the tests that follow.
    Time::SetTimeScale(1);
}

TEST_F(PlayerWalkTest, AWalkIsRefusedWhileDeadWalkingOrStriking) {
    GameObject& weaponGo = scene.CreateObject("Whip");
    Weapon& weapon = weaponGo.AddComponent<Whip>();
    player->gameWeapon = &weapon;
    // Stands for a strike under way, without running one.
    weapon._isAim = true;
    player->StartMove({At({0, 0, 0}), At({0, 0, 2})});
    EXPECT_FALSE(player->isMove);
    weapon._isAim = false;
    player->isLive = false;
    player->StartMove({At({0, 0, 0}), At({0, 0, 2})});
    EXPECT_FALSE(player->isMove);
    player->isLive = true;
    player->StartMove({At({0, 0, 0}), At({0, 0, 2})});
    // Refused because the first walk is still going. The player must end at (0, 0, 2) and not at
    // (9, 0, 9), with a single end reported.
    player->StartMove({At({0, 0, 0}), At({9, 0, 9})});
    Steps(60);
    EXPECT_EQ(position(), Vec3(0, 0, 2));
    EXPECT_EQ(ends, 1);
}

TEST_F(PlayerWalkTest, APathOfOnePointEndsInTheSameCall) {
    // One point makes no leg. The end is reported at once, and the player is not even moved to the
    // point.
    player->StartMove({At({0, 0, 5})});
    EXPECT_FALSE(player->isMove);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(position(), Vec3(0, 0, 0));
}

TEST_F(PlayerWalkTest, DyingMidWalkStopsThePlayerAndEndsTheWalkInThatStep) {
    const std::vector<Point> path = {At({0, 0, 0}), At({0, 0, 2}), At({0, 0, 4})};
    player->StartMove(path);
    Steps(10);
    const Vec3 stopped = position();
    // Takes effect in the next step, which ends the walk without moving the player any further.
    player->isLive = false;
    Steps(1);
    EXPECT_FALSE(player->isMove);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(position(), stopped);
    // currentPoint is the path's last point even though the player stopped on the first leg, after
    // 11 steps or 0.88 units.
    EXPECT_EQ(player->currentPoint.pointT, path.back().pointT);
}

TEST_F(PlayerWalkTest, SetWeaponEquipsACopyInPlaceOfTheOneHeld) {
    GameObject& prefab = scene.CreateObject("WhipPrefab");
    // The source is inactive, so the check below that the equipped copy is active tells the two
    // apart.
    prefab.SetActive(false);
    Weapon& weapon = prefab.AddComponent<Whip>();
    weapon.weaponGo = &prefab;
    auto& parameter = prefab.AddComponent<Parameter>();
    parameter.name = "whip_fire";
    weapon.parameter = &parameter;
    player->weaponParent = &scene.CreateObject("Hand").transform();
    player->SetWeapon(weapon);
    Weapon* first = player->gameWeapon.get();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &weapon);
    EXPECT_TRUE(first->gameObject().activeInHierarchy());
    EXPECT_EQ(first->transform().parent(), player->weaponParent.get());
    // The name comes from the weapon's Parameter, not from the object, which is called WhipPrefab.
    EXPECT_EQ(player->WeaponName(), "whip_fire");
    // Equipping again must replace the copy in hand. After one frame the hand has a single child,
    // so the old copy is gone.
    player->SetWeapon(weapon);
    Steps(1);
    EXPECT_NE(player->gameWeapon.get(), nullptr);
    EXPECT_EQ(scene.Find("Hand")->transform().childCount(), 1);
}

TEST_F(PlayerWalkTest, NegativeSpeedsAndWatchTimeInContentAreRefusedNamingTheField) {
    for (const char* field : {"speedMove", "speedRotate", "speedJump", "timeCheckBug"}) {
        const nlohmann::ordered_json node = {{"name", "P"}, {"components", {{{"type", "Player"}, {field, -1}}}}};
        // A scene of its own for each field, so a tree left half built by the error does not reach
        // the next pass or the fixture's scene.
        Scene other;
        TreeBuilder builder(other, "player.json");
        try {
            builder.Build(node, nullptr);
            // Reached only when Build did not throw, which means the negative value was taken.
            ADD_FAILURE() << field << " accepted";
        } catch (const ContentError& e) {
            // Player is the first component of the node, so for speedMove the message must contain
            // /components/0/speedMove.
            EXPECT_NE(std::string(e.what()).find(std::string("/components/0/") + field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace lf::test
