/*
 * Tests the two-bone solver on a bare chain of transforms first, then through an animator whose IK
 * pass asks a component for goals. The checks compare world positions, so they hold whichever way
 * the elbow bends. Each test starts from the same slightly bent arm built in SetUp.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/TwoBoneIk.h"
#include "engine/core/Transform.h"

namespace lf::test {
namespace {

// An arm of two bones one unit long, hanging from the shoulder along +y
// with a slight bend so it has a plane to bend in.
class IkTest : public AnimFixture {
protected:
    void SetUp() override {
        // The base version must still run, since it registers the types and clears the clips that
        // the animator test needs.
        AnimFixture::SetUp();
        shoulder = &scene.CreateObject("Shoulder").transform();
        elbow = &scene.CreateObject("Elbow", shoulder).transform();
        hand = &scene.CreateObject("Hand", elbow).transform();
        elbow->SetLocalPosition(Vec3(0, 1, 0));
        elbow->SetLocalEulerAngles(Vec3(0, 0, 10));
        hand->SetLocalPosition(Vec3(0, 1, 0));
    }
    Transform* shoulder = nullptr;
    Transform* elbow = nullptr;
    Transform* hand = nullptr;
};

TEST_F(IkTest, HandReachesAGoalWithinReach) {
    // All goals are nearer than 2, the summed bone length. The arm is not reset in between, so
    // each solve starts from the pose the last one left.
    const Vec3 goals[] = {Vec3(1, 1, 0), Vec3(0.3f, 0.5f, 0.8f), Vec3(-1.2f, 0.2f, 0.4f)};
    for (const Vec3& goal : goals) {
        // The goal is position, rotation, position weight and rotation weight; here the rotation
        // has no weight.
        TwoBoneIk::Solve(*shoulder, *elbow, *hand, {goal, Quat(1, 0, 0, 0), 1, 0});
        EXPECT_NEAR(glm::distance(hand->position(), goal), 0, 1e-3f) << goal.x << "," << goal.y << "," << goal.z;
        EXPECT_NEAR(glm::distance(elbow->position(), shoulder->position()), 1, 1e-4f) << "bones keep their length";
        EXPECT_NEAR(glm::distance(hand->position(), elbow->position()), 1, 1e-4f);
    }
}

// The goal is 5 away but the arm is only 2 long, so the hand ends at z = 2 on the line to it.
TEST_F(IkTest, GoalOutOfReachStraightensTheArmTowardIt) {
    TwoBoneIk::Solve(*shoulder, *elbow, *hand, {Vec3(0, 0, 5), Quat(1, 0, 0, 0), 1, 0});
    EXPECT_NEAR(hand->position().z, 2, 1e-2f);
    EXPECT_NEAR(glm::length(Vec2(hand->position().x, hand->position().y)), 0, 1e-2f);
}

TEST_F(IkTest, WeightsBlendPositionAndRotation) {
    const Vec3 start = hand->position();
    const Quat turned = math::Euler(Vec3(0, 90, 0));
    TwoBoneIk::Solve(*shoulder, *elbow, *hand, {Vec3(1, 1, 0), turned, 0.5f, 1});
    // A weight of 0.5 moves the target half-way from the hand's starting position to the goal.
    EXPECT_NEAR(glm::distance(hand->position(), glm::mix(start, Vec3(1, 1, 0), 0.5f)), 0, 1e-3f);
    EXPECT_NEAR(math::Angle(hand->rotation(), turned), 0, 0.1f);
}

// Sets the right hand's goal in the IK pass while `isAiming` holds.
class HandAim : public Component, public AnimatorIkHandler {
public:
    LF_COMPONENT(HandAim)
    bool isAiming = true;
    Vec3 goal{1, 1, 0};
    void OnAnimatorIk(int) override {
        // Sets nothing, not even a zero weight: the goal of the previous frame has to lapse by
        // itself.
        if (!isAiming) return;
        auto* a = GetComponent<Animator>();
        a->SetIKPosition(TypeIkGoal::RightHand, goal);
        a->SetIKPositionWeight(TypeIkGoal::RightHand, 1);
    }
};

TEST_F(IkTest, AnimatorSolvesGoalsOfItsIkPassForThatFrameOnly) {
    // The clip has no tracks, so no key puts the arm back; the return to rest below must come from
    // the animator itself.
    AddClip("test/clip.json", R"({"length": 1})");
    GameObject& body = scene.CreateObject("Body");
    shoulder->SetParent(&body.transform());
    auto& aim = body.AddComponent<HandAim>();
    Animator& a = body.AddComponent<Animator>();
    a.rightHandIk = IkChain{shoulder, elbow, hand};
    a.controller = Controller(R"({"layers": [{"ikPass": true, "states": [{"name": "Idle", "clip": "test/clip.json"}]}]})");
    const Vec3 rest = hand->position();
    a.Evaluate(0.02f);
    EXPECT_NEAR(glm::distance(hand->position(), aim.goal), 0, 1e-3f);
    aim.isAiming = false;
    a.Evaluate(0.02f);
    EXPECT_NEAR(glm::distance(hand->position(), rest), 0, 1e-4f) << "the arm returns to its pose";
}

}  // namespace
}  // namespace lf::test
