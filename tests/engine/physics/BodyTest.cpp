/*
 * Drops, pushes and moves rigid bodies in a small scene and compares their poses and speeds with
 * values worked out by hand. The tests build objects through the shared physics fixture, run a
 * number of fixed steps of 0.02 s and read the results from the transform, the Rigidbody or both.
 * They cover resting on the ground, force modes, drag and constraints, kinematic bodies, parents
 * and children, explosions and compound shapes. Many expected numbers rely on a step changing the
 * velocity first and then moving the body by the new velocity.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

namespace lf::test {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, BallDroppedOnPlaneRestsOnItsRadius) {
    Ground();
    GameObject& ball = Ball("Ball", {0, 3, 0}, 0.5f);
    // 200 steps are 4 s, while the fall of 2.5 m takes about 0.7 s, which leaves plenty of time to
    // settle.
    Steps(200);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball.transform().position().x, 0, 1e-3f);
    EXPECT_LT(glm::length(ball.GetComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(BodyTest, CapsuleStandingOnItsEndRestsOnHalfItsHeight) {
    Ground();
    GameObject& g = scene.CreateObject("Capsule");
    g.transform().SetPosition({0, 2, 0});
    auto& capsule = g.AddComponent<CapsuleCollider>();
    capsule.SetHeight(2);
    capsule.SetRadius(0.3f);
    capsule.SetCenter({0, 1, 0});  // the object's origin at its foot
    // A capsule balanced on its round end could tip over, which would spoil the height check.
    g.AddComponent<Rigidbody>().SetFreezeRotation(true);
    Steps(150);
    EXPECT_NEAR(g.transform().position().y, 0, 0.02f);
}

struct ForceCase {
    TypeForceMode mode;
    float expectedSpeed;  // after one step of 0.02 s, mass 2, force 10, no gravity
};

// PhysicsTest already brings in the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsItsModeSays) {
    GameObject& ball = Ball("Ball", {0, 0, 0}, 0.5f, 2);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUsingGravity(false);
    rb.SetAngularDrag(0);
    rb.AddForce({10, 0, 0}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedSpeed, 1e-3f);
    // The body moves by its new speed in the same step: in Force mode 0.1 m/s gives 0.002 m.
    EXPECT_NEAR(ball.transform().position().x, GetParam().expectedSpeed * 0.02f, 1e-3f);
}

// Force uses both step and mass (0.1), Acceleration only the step (0.2), Impulse only the mass
// (5), and VelocityChange neither (10).
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{TypeForceMode::Force, 10 * 0.02f / 2},
                                           ForceCase{TypeForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{TypeForceMode::Impulse, 10.0f / 2},
                                           ForceCase{TypeForceMode::VelocityChange, 10}));

TEST_F(BodyTest, FrozenAxesDoNotMove) {
    GameObject& ball = Ball("Ball", {0, 5, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetConstraints(TypeConstraints::FreezePositionY | TypeConstraints::FreezeRotation);
    // The push acts 0.4 above the centre, so it would also spin a free ball. Gravity stays on,
    // which puts the frozen Y axis to the test as well.
    rb.AddForceAtPosition({0, 0, 50}, {0, 5.4f, 0}, TypeForceMode::Impulse);
    Steps(20);
    EXPECT_NEAR(ball.transform().position().y, 5, 1e-4f);
    EXPECT_GT(ball.transform().position().z, 1);
    EXPECT_LT(math::Angle(ball.transform().rotation(), Quat(1, 0, 0, 0)), 0.01f);
}

TEST_F(BodyTest, DragSlowsByOneOverOnePlusDragTimesStep) {
    GameObject& ball = Ball("Ball", {0, 0, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUsingGravity(false);
    rb.SetDrag(2);
    rb.SetVelocity({4, 0, 0});
    Steps(10);
    // Each step divides the speed by 1.04, so ten steps bring 4 down to about 2.70.
    EXPECT_NEAR(rb.velocity().x, 4 * std::pow(1 / (1 + 2 * 0.02f), 10.0f), 1e-3f);
}

TEST_F(BodyTest, KinematicBodyCopiesItsTransformAndPushesBalls) {
    Ground();
    GameObject& wall = scene.CreateObject("Wall");
    wall.AddComponent<BoxCollider>().SetSize({0.2f, 2, 2});
    auto& wallRb = wall.AddComponent<Rigidbody>();
    wallRb.SetKinematic(true);
    wall.transform().SetPosition({-1, 1, 0});
    GameObject& ball = Ball("Ball", {0.2f, 0.5f, 0});
    Steps(5);
    for (int i = 0; i < 40; ++i) {
        // The wall advances 0.05 a step and stops at x 0.95 with its face at 1.05, so a ball still
        // in front of it must have been pushed past 1.
        wall.transform().SetPosition({-1 + 0.05f * static_cast<float>(i), 1, 0});
        Steps(1);
        EXPECT_NEAR(wallRb.position().x, wall.transform().position().x, 1e-5f);
    }
    EXPECT_NEAR(wall.transform().position().y, 1, 1e-6f) << "physics never moves a kinematic body";
    EXPECT_GT(ball.transform().position().x, 1.0f) << "the wall pushed the ball ahead of it";
}

TEST_F(BodyTest, KinematicMovePositionCarriesAVelocityAndLandsOnTheTarget) {
    GameObject& paddle = scene.CreateObject("Paddle");
    paddle.AddComponent<BoxCollider>();
    auto& rb = paddle.AddComponent<Rigidbody>();
    rb.SetKinematic(true);
    Steps(1);
    // The move is carried out in the next step as a velocity, 0.1 m in 0.02 s or 5 m/s. It holds
    // for that step alone, so the step after shows no speed.
    rb.MovePosition({0.1f, 0, 0});
    Steps(1);
    EXPECT_NEAR(paddle.transform().position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 0.1f / 0.02f, 1e-3f) << "what it hands to the bodies it pushes";
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, 0, 1e-5f) << "no move, no speed";
}

TEST_F(BodyTest, SwitchedFromKinematicToDynamicStartsFromItsPoseAtRest) {
    GameObject& box = scene.CreateObject("Box");
    box.AddComponent<BoxCollider>();
    auto& rb = box.AddComponent<Rigidbody>();
    rb.SetKinematic(true);
    Steps(2);
    const Quat turned = math::Euler({0, 30, 10});
    box.transform().SetPositionAndRotation({3, 4, 5}, turned);
    Steps(3);
    rb.SetKinematic(false);
    // Read before any further step, so the switch itself must leave the body at its transform's
    // pose.
    EXPECT_NEAR(glm::length(rb.position() - Vec3(3, 4, 5)), 0, 1e-4f);
    Steps(1);
    EXPECT_NEAR(box.transform().position().x, 3, 1e-4f);
    // One step of gravity gives 0.196 m/s, and moving at that speed for 0.02 s lowers the box by
    // about 0.004.
    EXPECT_NEAR(box.transform().position().y, 4 - 9.81f * 0.02f * 0.02f, 1e-4f) << "one step of fall from rest";
    EXPECT_LT(math::Angle(box.transform().rotation(), turned), 0.01f);
}

TEST_F(BodyTest, MovingAParentMovesTheBodyAndReparentingKeepsItsWorldPose) {
    GameObject& holder = scene.CreateObject("Holder");
    GameObject& shield = scene.CreateObject("Shield", &holder.transform());
    shield.transform().SetLocalPosition({1, 0, 0});
    shield.AddComponent<BoxCollider>();
    auto& rb = shield.AddComponent<Rigidbody>();
    rb.SetKinematic(true);
    Steps(1);
    holder.transform().SetPosition({0, 2, 0});
    Steps(1);
    EXPECT_NEAR(glm::length(rb.position() - Vec3(1, 2, 0)), 0, 1e-5f);

    GameObject& other = scene.CreateObject("Other");
    other.transform().SetPositionAndRotation({5, 0, 0}, math::Euler({0, 90, 0}));
    // The new parent stands elsewhere and is turned by 90 degrees, so the local pose has to change
    // for the shield to stay at (1, 2, 0) in the world.
    shield.transform().SetParent(&other.transform());
    rb.SetKinematic(false);
    // Without gravity the now dynamic body has no reason to move, so a shift would come from the
    // change of parent.
    rb.SetUsingGravity(false);
    Steps(1);
    EXPECT_NEAR(glm::length(shield.transform().position() - Vec3(1, 2, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(rb.position() - Vec3(1, 2, 0)), 0, 1e-4f);
}

TEST_F(BodyTest, DynamicChildOfAMovingBodyKeepsThePhysicsPose) {
    GameObject& root = Ball("Root", {0, 10, 0});
    root.GetComponent<Rigidbody>()->SetUsingGravity(false);
    root.GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    GameObject& child = scene.CreateObject("Child", &root.transform());
    child.transform().SetLocalPosition({0, -3, 0});
    child.AddComponent<SphereCollider>().SetRadius(0.2f);
    child.AddComponent<Rigidbody>().SetUsingGravity(false);
    // In 50 steps the root travels 1 m. A child carried along by its parent's transform would end
    // at x 1; its own body holds it at 0.
    Steps(50);
    EXPECT_NEAR(root.transform().position().x, 1, 1e-3f);
    EXPECT_NEAR(child.transform().position().x, 0, 1e-3f) << "the child body has no speed of its own";
    EXPECT_NEAR(child.transform().position().y, 7, 1e-3f);
}

TEST_F(BodyTest, ExplosionPushesAwayWithLinearFalloff) {
    struct Target {
        float x;
        float expectedFraction;  // of the full push
    };
    // Radius 4 from the origin; each ball's nearest point is 0.5 nearer than its centre.
    const Target targets[] = {{1.5f, 0.75f}, {2.5f, 0.5f}, {3.5f, 0.25f}, {6, 0}};
    std::vector<Rigidbody*> bodies;
    for (const Target& t : targets) {
        GameObject& g = Ball("Ball", {t.x, 0, 0});
        bodies.push_back(g.GetComponent<Rigidbody>());
        bodies.back()->SetUsingGravity(false);
    }
    // No step is run, so the velocities show the explosion alone, before neighbouring balls that
    // touch can push each other.
    for (Rigidbody* rb : bodies) rb->AddExplosionForce(8, {0, 0, 0}, 4, 0, TypeForceMode::VelocityChange);
    for (size_t i = 0; i < bodies.size(); ++i) {
        const Vec3 v = bodies[i]->velocity();
        EXPECT_NEAR(v.x, 8 * targets[i].expectedFraction, 1e-3f) << "ball at " << targets[i].x;
        EXPECT_NEAR(v.y, 0, 1e-4f);
    }
}

TEST_F(BodyTest, ExplosionUpwardsModifierLiftsAndZeroRadiusReachesEverywhere) {
    GameObject& ball = Ball("Ball", {100, 0, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUsingGravity(false);
    // With radius 0 there is no falloff, so the ball gets the full 10 even from 100 away. The
    // centre drops to (0, -100, 0), which splits the push into about 7.07 sideways and 7.07 up.
    rb.AddExplosionForce(10, {0, 0, 0}, 0, 100, TypeForceMode::VelocityChange);
    EXPECT_NEAR(glm::length(rb.velocity()), 10, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, rb.velocity().y, 1e-3f) << "centre taken 100 below: 45 degrees up";
}

TEST_F(BodyTest, ForcesGivenRightAfterCreationAreKept) {
    GameObject& ball = Ball("Ball", {0, 0, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUsingGravity(false);
    // No step has run since the ball was created, yet the push must show in the velocity at once
    // and carry the ball 3 * 0.02 = 0.06 in the first step.
    rb.AddForce({0, 0, 3}, TypeForceMode::VelocityChange);
    EXPECT_NEAR(rb.velocity().z, 3, 1e-5f);
    Steps(1);
    EXPECT_NEAR(ball.transform().position().z, 0.06f, 1e-4f);
}

TEST_F(BodyTest, CompoundBodyFallsAsOne) {
    Ground();
    GameObject& body = scene.CreateObject("Body");
    body.transform().SetPosition({0, 2, 0});
    body.AddComponent<Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        GameObject& part = scene.CreateObject("Part", &body.transform());
        part.transform().SetLocalPosition({x, 0, 0});
        // The parts have colliders but no Rigidbody of their own, so both belong to the parent's
        // body.
        part.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    }
    for (Collider* c : body.GetComponentsInChildren<Collider>()) {
        EXPECT_EQ(c->attachedRigidbody(), body.GetComponent<Rigidbody>()) << "known before the first step";
    }
    Steps(150);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(math::Angle(body.transform().rotation(), Quat(1, 0, 0, 0)), 1.0f);
    // The ground has no Rigidbody and is not counted, and the two parts add no bodies.
    EXPECT_EQ(world.bodyCount(), 1u);
}

}  // namespace
}  // namespace lf::test
