/*
 * Tests ragdolls as a whole: what the builder makes, how they fall, settle, sleep and wake, and
 * how joints behave when bodies come and go. Most tests build the shared humanoid skeleton, run
 * the loop for a set time and then inspect bodies and joints through the root object. The drop
 * tests change Time's static scale and step, so the resting tests set normal speed before they
 * step. Waking tests build on the resting fixture, since waking means something only once every
 * part sleeps.
 */
#include <cmath>

#include "HumanoidSkeleton.h"
#include "PhysicsFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RagdollBuilder.h"

namespace lf::test {
namespace {

constexpr float kLimitSlack = 5;  // degrees a soft limit may give under load

class RagdollTest : public PhysicsTest {
protected:
    // A skeleton in a T pose, feet `height` below the pelvis, facing +z.
    RagdollBuilder& Skeleton(const Vec3& pelvisAt) {
        RagdollBuilder& b = AddHumanoidSkeleton(scene, "Enemy", pelvisAt);
        b.Build();
        return b;
    }

    // Expects a ragdoll that has already settled. A failed ASSERT leaves this helper but not the
    // calling test.
    static void ExpectAtRestWithinLimits(GameObject& root) {
        for (Rigidbody* rb : root.GetComponentsInChildren<Rigidbody>()) {
            const Vec3 p = rb->transform().position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << rb->name();
            EXPECT_GT(p.y, -0.05f) << rb->name() << " sank into the ground";
            EXPECT_LT(p.y, 0.8f) << rb->name() << " is not lying down";
            EXPECT_LT(glm::length(rb->velocity()), 0.3f) << rb->name() << " still moves";
        }
        for (ConeTwistJoint* j : root.GetComponentsInChildren<ConeTwistJoint>()) {
            // Checked before the angles, which say nothing about a joint that is not acting.
            ASSERT_TRUE(j->isActing()) << j->name();
            // SwingAngle is a single angle that does not tell the two swing axes apart, so it is
            // held against the wider of their limits.
            EXPECT_LE(j->SwingAngle(), std::max(j->swing1Limit(), j->swing2Limit()) + kLimitSlack) << j->name();
            EXPECT_LE(std::abs(j->TwistAngle()), j->twistLimit() + kLimitSlack) << j->name();
        }
        for (HingeJoint* j : root.GetComponentsInChildren<HingeJoint>()) {
            ASSERT_TRUE(j->isActing()) << j->name();
            EXPECT_GE(j->Angle(), j->minLimit() - kLimitSlack) << j->name();
            EXPECT_LE(j->Angle(), j->maxLimit() + kLimitSlack) << j->name();
        }
    }
};

TEST_F(RagdollTest, BuilderGivesElevenBodiesAndTenJoints) {
    RagdollBuilder& b = Skeleton({0, 1, 0});
    GameObject& root = b.gameObject();
    EXPECT_EQ(root.GetComponentsInChildren<Rigidbody>().size(), 11u);
    EXPECT_EQ(root.GetComponentsInChildren<CapsuleCollider>().size(), 11u);
    // Eleven bodies linked as a tree take ten joints: six cone twists and four hinges. The
    // skeleton has thirteen bones, so the body count is not the bone count.
    EXPECT_EQ(root.GetComponentsInChildren<ConeTwistJoint>().size(), 6u);
    EXPECT_EQ(root.GetComponentsInChildren<HingeJoint>().size(), 4u);
    float mass = 0;
    for (Rigidbody* rb : root.GetComponentsInChildren<Rigidbody>()) mass += rb->mass();
    // The shares given to the parts must add up to the builder's total.
    EXPECT_NEAR(mass, b.totalMass, 1e-3f);
    b.Build();
    EXPECT_EQ(root.GetComponentsInChildren<Rigidbody>().size(), 11u) << "a second Build adds nothing";
}

TEST_F(RagdollTest, HingeAngleTurnsByTheRightHandRule) {
    GameObject& door = scene.CreateObject("Door");
    door.AddComponent<BoxCollider>().SetSize({0.1f, 1, 1});
    auto& rb = door.AddComponent<Rigidbody>();
    // Without gravity and angular drag the spin stays constant, so the angle can be worked out
    // from time alone.
    rb.SetUsingGravity(false);
    rb.SetAngularDrag(0);
    door.AddComponent<HingeJoint>().SetAxis({1, 0, 0});
    // One step lets the world take in the joint in its starting pose before the spin is set.
    Steps(1);
    rb.SetAngularVelocity({1, 0, 0});
    Steps(25);
    // 1 rad/s over 25 steps of 0.02 s is 0.5 rad, about 28.6 degrees. The sign must be positive
    // for a turn about +x.
    EXPECT_NEAR(door.GetComponent<HingeJoint>()->Angle(), glm::degrees(0.5f), 1.0f);
}

class RagdollDropTest : public RagdollTest, public ::testing::WithParamInterface<float> {};

TEST_P(RagdollDropTest, ComesToRestWithoutBlowingUp) {
    const float timeScale = GetParam();
    Ground();
    RagdollBuilder& b = Skeleton({0, 3, 0});
    Time::SetTimeScale(timeScale);
    // The fixed step shrinks with the time scale, so the steps per real second stay the same. At
    // scale 0.05 a step covers 0.001 s of game time.
    Time::SetFixedDeltaTime(0.02f * timeScale);
    const float gameSeconds = 4;
    // Four game seconds take 240 frames at scale 1 and about 4800 at 0.05, so both cases fall
    // equally long in game time.
    const int frames = static_cast<int>(gameSeconds / timeScale * 60);
    for (int i = 0; i < frames; ++i) loop.Frame(1.0f / 60);
    ExpectAtRestWithinLimits(b.gameObject());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, RagdollDropTest, ::testing::Values(1.0f, 0.05f));

// A ragdoll dropped and left alone, asleep.
class RestingRagdollTest : public RagdollTest {
protected:
    void SetUp() override {
        Time::SetTimeScale(1);
        Time::SetFixedDeltaTime(0.02f);
        Ground();
        ragdoll = &Skeleton({0, 1.5f, 0}).gameObject();
        Steps(300);  // six seconds
    }
    std::vector<Rigidbody*> Parts() { return ragdoll->GetComponentsInChildren<Rigidbody>(); }
    // Counts the parts that are awake, so 0 means the whole ragdoll sleeps.
    int Awake() {
        int awake = 0;
        for (Rigidbody* rb : Parts()) awake += rb->IsSleeping() ? 0 : 1;
        return awake;
    }
    GameObject* ragdoll = nullptr;
};

TEST_F(RestingRagdollTest, SettlesAndSleepsWithinSecondsOfTheDrop) {
    EXPECT_EQ(Awake(), 0);
    ExpectAtRestWithinLimits(*ragdoll);
    Steps(50);
    EXPECT_EQ(Awake(), 0) << "it stays asleep when nothing touches it";
}

enum class Nudge { Touch, Blast, WakeCall };

class WakingRagdollTest : public RestingRagdollTest, public ::testing::WithParamInterface<Nudge> {
protected:
    // Touch and WakeCall reach one part directly, so the other parts must be woken through the
    // joints. The blast pushes each part.
    void Act(Nudge nudge) {
        const std::vector<Rigidbody*> parts = Parts();
        switch (nudge) {
            // The ball, of radius 0.2, starts with its centre 0.35 above the first part's centre
            // of mass and drops onto it.
            case Nudge::Touch: Ball("Ball", parts[0]->worldCenterOfMass() + Vec3(0, 0.35f, 0), 0.2f, 5); break;
            case Nudge::Blast:
                for (Rigidbody* rb : parts) rb->AddExplosionForce(300, parts[0]->position(), 5, 0, TypeForceMode::Impulse);
                break;
            case Nudge::WakeCall: parts.back()->WakeUp(); break;  // what the game calls on a grip
        }
    }
};

TEST_P(WakingRagdollTest, WakesWholeOnATouchABlastOrAWakeCall) {
    // If a part were still awake here, finding it awake later would prove nothing.
    ASSERT_EQ(Awake(), 0);
    Act(GetParam());
    Steps(15);  // less than a body needs at rest before it sleeps again
    EXPECT_EQ(Awake(), static_cast<int>(Parts().size())) << "every part wakes";
}

INSTANTIATE_TEST_SUITE_P(Nudges, WakingRagdollTest, ::testing::Values(Nudge::Touch, Nudge::Blast, Nudge::WakeCall));


TEST_F(RagdollTest, AJointWhoseConnectedBodyIsGoneHoldsNothing) {
    GameObject& hook = scene.CreateObject("Hook");
    hook.transform().SetPosition({0, 5, 0});
    hook.AddComponent<SphereCollider>().SetRadius(0.1f);
    hook.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& weight = Ball("Weight", {0, 4, 0}, 0.2f);
    auto& joint = weight.AddComponent<ConeTwistJoint>();
    // The weight sits one unit below the hook, which is kinematic and so carries it without
    // moving.
    joint.SetConnectedBody(hook.GetComponent<Rigidbody>());
    Steps(20);
    EXPECT_NEAR(weight.transform().position().y, 4, 0.01f) << "hangs from the hook";
    scene.Destroy(hook);
    Steps(20);
    EXPECT_FALSE(joint.isActing());
    // 20 steps are 0.4 s, in which a free fall covers about 0.8 units, from 4 to near 3.2. A joint
    // that took the lost body to mean the world would keep the weight at 4.
    EXPECT_LT(weight.transform().position().y, 3.5f) << "falls, rather than hang from the world";
}

TEST_F(RagdollTest, TemplatesWithBodiesAndJointsComeAndGo) {
    // The anchor lies one unit above the shade's centre, which is the lamp's own origin, so the
    // shade swings about its lamp. The "#root" reference has to resolve within each instance, or
    // the second shade would hang from the first lamp.
    const auto json = nlohmann::ordered_json::parse(R"({
      "name": "Lamp",
      "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]},
                     {"type": "Rigidbody", "isKinematic": true}],
      "children": [{
        "name": "Shade", "position": [0, -1, 0],
        "components": [{"type": "SphereCollider", "radius": 0.3},
                       {"type": "Rigidbody", "mass": 2},
                       {"type": "HingeJoint", "connectedBody": "#root:Rigidbody", "anchor": [0, 1, 0],
                        "axis": [0, 0, 1], "isLimited": true, "minLimit": -45, "maxLimit": 45}]
      }]
    })");
    const Template lamp(json, "tests/lamp.json");
    GameObject& first = Instantiate(lamp, {0, 5, 0}, Quat(1, 0, 0, 0));
    GameObject& second = Instantiate(lamp, {3, 5, 0}, Quat(1, 0, 0, 0));
    // At 20 units/s, one unit below the pivot, the shade would swing far past 45 degrees without
    // the limit. The first lamp is left alone and must stay still.
    second.transform().Find("Shade")->gameObject().GetComponent<Rigidbody>()->SetVelocity({20, 0, 0});
    Steps(50);
    auto* hinge = second.transform().Find("Shade")->gameObject().GetComponent<HingeJoint>();
    ASSERT_TRUE(hinge->isActing());
    EXPECT_LE(std::abs(hinge->Angle()), 45 + kLimitSlack);
    const Vec3 shade = first.transform().Find("Shade")->position();
    EXPECT_NEAR(glm::length(shade - Vec3(0, 4, 0)), 0, 0.02f) << "hangs one metre below its lamp";

    // A step follows each Destroy before the bodies are counted. The first lamp takes two of the
    // four bodies with it, the second shade goes alone, and the last lamp leaves none.
    scene.Destroy(first);
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 2u);
    scene.Destroy(second.transform().Find("Shade")->gameObject());
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 1u);
    scene.Destroy(second);
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 0u);
}

}  // namespace
}  // namespace lf::test
