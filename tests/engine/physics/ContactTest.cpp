/*
 * Lets bodies touch, part, pass through triggers and change in the middle of a contact, and checks
 * which callbacks reach which object. A ContactRecorder on an object writes what it is told into a
 * journal of short lines, and the tests compare whole journals, so an extra, missing or misplaced
 * event fails as well. The cases cover solid contacts and triggers, child colliders, rebuilt and
 * disabled shapes, layer filtering, and callbacks that destroy objects while contacts are being
 * handed out.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/LayerCollisionMatrix.h"

namespace lf::test {
namespace {

using Journal = std::vector<std::string>;

class ContactTest : public PhysicsTest {
protected:
    // The recorder starts with an empty journal and notes only what happens after it is added, so
    // it belongs before the steps under test.
    ContactRecorder& Record(GameObject& g) { return g.AddComponent<ContactRecorder>(); }
};

TEST_F(ContactTest, BeginsOncePerTouchAndEndsWhenTheBodyLeaves) {
    GameObject& ground = Ground();
    ContactRecorder& groundLog = Record(ground);
    GameObject& ball = Ball("Ball", {0, 1, 0});
    ContactRecorder& ballLog = Record(ball);
    Steps(100);
    EXPECT_EQ(ballLog.journal, Journal({"Enter Ground Terrain"}));
    EXPECT_EQ(groundLog.journal, Journal({"Enter Ball Untagged"}));

    // Thrown up at 4 m/s, the ball is clear of the ground after 10 steps and back on it after
    // about 0.8 s, well within the 100 steps that follow.
    ball.GetComponent<Rigidbody>()->SetVelocity({0, 4, 0});
    Steps(10);
    EXPECT_EQ(ballLog.journal, Journal({"Enter Ground Terrain", "Exit Ground"}));
    Steps(100);
    EXPECT_EQ(ballLog.journal, Journal({"Enter Ground Terrain", "Exit Ground", "Enter Ground Terrain"}));
    EXPECT_EQ(world.touchingPairCount(), 1u);
}

TEST_F(ContactTest, ReportsTheImpactVelocityAndNormalsFacingEachSide) {
    ContactRecorder& groundLog = Record(Ground());
    GameObject& ball = Ball("Ball", {0, 0.5f + 1.25f, 0});
    ContactRecorder& ballLog = Record(ball);
    Steps(60);
    ASSERT_EQ(ballLog.relativeVelocities.size(), 1u);
    // The ball's lowest point starts 1.25 above the ground, so it lands at about 4.95 m/s. One
    // step of gravity adds about 0.2 m/s, hence the wide tolerance below.
    const float fallSpeed = std::sqrt(2 * 9.81f * 1.25f);
    EXPECT_NEAR(ballLog.relativeVelocities[0].y, -fallSpeed, 0.25f);
    // Each side gets the velocity from its own point of view, so the ground sees the same speed
    // with the opposite sign.
    EXPECT_NEAR(groundLog.relativeVelocities[0].y, fallSpeed, 0.25f);
    EXPECT_NEAR(ballLog.normals[0].y, 1, 1e-3f) << "from the ground towards the ball";
    EXPECT_NEAR(groundLog.normals[0].y, -1, 1e-3f);
}

TEST_F(ContactTest, TriggerSeesABodyEnterOnceAndLeave) {
    GameObject& zone = scene.CreateObject("Zone");
    zone.transform().SetPosition({0, 5, 0});
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({3, 1, 3});
    box.SetTrigger(true);
    ContactRecorder& zoneLog = Record(zone);
    ContactRecorder& ballLog = Record(Ball("Ball", {0, 8, 0}, 0.25f));
    // With no ground the ball falls about 12.6 m in 1.6 s, right through the zone between y 4.5
    // and 5.5, so it both enters and leaves.
    Steps(80);
    EXPECT_EQ(zoneLog.journal, Journal({"TriggerEnter Ball", "TriggerExit Ball"}));
    EXPECT_EQ(ballLog.journal, Journal({"TriggerEnter Zone", "TriggerExit Zone"}));
}

TEST_F(ContactTest, KinematicTriggerMeetsKinematicBodiesButStaticShapesMeetNothing) {
    GameObject& player = scene.CreateObject("Player");
    auto& aim = player.AddComponent<SphereCollider>();
    aim.SetRadius(3);
    aim.SetTrigger(true);
    // The Rigidbody is what makes this trigger a moving body and not a static shape like Wall
    // below.
    player.AddComponent<Rigidbody>().SetKinematic(true);
    ContactRecorder& aimLog = Record(player);

    GameObject& bone = scene.CreateObject("Bone");
    bone.transform().SetPosition({10, 0, 0});
    bone.AddComponent<BoxCollider>();
    bone.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& rock = scene.CreateObject("Rock");
    rock.transform().SetPosition({1, 0, 0});
    rock.AddComponent<BoxCollider>();
    GameObject& wall = scene.CreateObject("Wall");
    wall.AddComponent<BoxCollider>().SetTrigger(true);
    Steps(2);
    // The bone began 10 away, outside the trigger's radius of 3, so its entry comes after those of
    // the rock and the wall, which overlapped from the start.
    bone.transform().SetPosition({2, 0, 0});
    Steps(2);
    EXPECT_EQ(aimLog.journal, Journal({"TriggerEnter Rock", "TriggerEnter Wall", "TriggerEnter Bone"}))
        << "a body's trigger meets static shapes, static triggers and kinematic bodies";
    rock.transform().SetPosition({0.5f, 0, 0});
    Steps(2);
    EXPECT_TRUE(Record(rock).journal.empty()) << "static rock and static trigger wall never meet";
}

TEST_F(ContactTest, ContactsOfAChildColliderReachTheChildAndItsBody) {
    Ground();
    GameObject& body = scene.CreateObject("Body");
    body.transform().SetPosition({0, 1, 0});
    body.AddComponent<Rigidbody>();
    ContactRecorder& bodyLog = Record(body);
    GameObject& foot = scene.CreateObject("Foot", &body.transform());
    foot.transform().SetLocalPosition({0, -0.5f, 0});
    foot.AddComponent<SphereCollider>().SetRadius(0.2f);
    ContactRecorder& footLog = Record(foot);
    GameObject& hand = scene.CreateObject("Hand", &body.transform());
    hand.transform().SetLocalPosition({0, 0.5f, 0});
    hand.AddComponent<SphereCollider>().SetRadius(0.2f);
    // The foot comes to rest with its centre at 0.2, which leaves the hand at 1.2, clear of the
    // ground. So both journals hold the foot's contact alone, once on the child and once on its
    // body.
    Steps(60);
    EXPECT_EQ(footLog.journal, Journal({"Enter Ground Terrain"}));
    EXPECT_EQ(bodyLog.journal, Journal({"Enter Ground Terrain"}));
}

TEST_F(ContactTest, RebuildingARestingBodyNeitherEndsNorBeginsItsContact) {
    Ground();
    GameObject& ball = Ball("Ball", {0, 0.55f, 0});
    ContactRecorder& log = Record(ball);
    Steps(30);
    ASSERT_EQ(log.journal, Journal({"Enter Ground Terrain"}));
    // Each change below makes the engine set up the resting body again in some way, with steps
    // after it so that a false end or begin would reach the journal.
    ball.SetLayer(3);  // still colliding: the body is filtered anew
    Steps(2);
    ball.GetComponent<SphereCollider>()->SetRadius(0.5f);  // the shape is rebuilt
    Steps(2);
    ball.GetComponent<Rigidbody>()->SetMass(3);
    Steps(2);
    EXPECT_EQ(log.journal, Journal({"Enter Ground Terrain"}));
}

TEST_F(ContactTest, DisablingAColliderEndsItsContactsSilently) {
    ContactRecorder& groundLog = Record(Ground());
    GameObject& ball = Ball("Ball", {0, 0.55f, 0});
    ContactRecorder& ballLog = Record(ball);
    Steps(10);
    auto& sphere = *ball.GetComponent<SphereCollider>();
    // Switching the collider off drops the pair without an Exit, so the journals below show two
    // Enter lines in a row.
    sphere.SetEnabled(false);
    Steps(1);
    // Nothing holds the ball up during the step without a collider, so it is put back above the
    // ground before the collider returns.
    ball.transform().SetPosition({0, 0.55f, 0});
    sphere.SetEnabled(true);
    Steps(5);
    EXPECT_EQ(ballLog.journal, Journal({"Enter Ground Terrain", "Enter Ground Terrain"}));
    EXPECT_EQ(groundLog.journal, Journal({"Enter Ball Untagged", "Enter Ball Untagged"}));
}

TEST_F(ContactTest, IgnoredLayersFallThroughEachOther) {
    // The ground goes on layer 10, the other half of the pair that is switched off below.
    Ground(0, 10);
    GameObject& ghost = Ball("Ghost", {0, 1, 0});
    ghost.SetLayer(9);
    GameObject& ball = Ball("Ball", {3, 1, 0});
    GameObject& late = Ball("Late", {-3, 1, 0});
    LayerCollisionMatrix::SetCollides(9, 10, false);
    Steps(60);
    // Falling freely for 60 steps covers about 7 m, so a height below -1 means that the ground did
    // not stop it.
    EXPECT_LT(ghost.transform().position().y, -1);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

    late.SetLayer(9);  // only the layer changes: the resting body is filtered anew
    Steps(60);
    EXPECT_LT(late.transform().position().y, -1);

    LayerCollisionMatrix::SetCollides(9, 10, true);
    ghost.transform().SetPosition({0, 1, 0});
    // The pair is allowed again at this point, so moving the ball to layer 9 does not drop it; the
    // matrix change below does.
    ball.SetLayer(9);
    LayerCollisionMatrix::SetCollides(9, 10, false);  // the resting ball's pair is dropped
    Steps(60);
    EXPECT_LT(ball.transform().position().y, -1);
}

TEST_F(ContactTest, ACallbackMayDestroyObjectsAndChangeBodies) {
    GameObject& ground = Ground();
    ContactRecorder& groundLog = Record(ground);
    std::vector<GameObject*> balls;
    for (int i = 0; i < 4; ++i) {
        balls.push_back(&Ball("Ball" + std::to_string(i), {static_cast<float>(i) * 2, 0.6f, 0}));
        Record(*balls.back());
    }
    int calls = 0;
    // Each ball gets a different treatment from inside the ground's callback: two ways of
    // destroying it, a switch to kinematic, and a disabled collider. The contacts still waiting to
    // be handed out must survive all of them.
    groundLog.onEnter = [&](GameObject& other) {
        ++calls;
        if (other.name == "Ball0") {
            scene.Destroy(other);
        } else if (other.name == "Ball1") {
            scene.DestroyImmediate(other);
        } else if (other.name == "Ball2") {
            other.GetComponent<Rigidbody>()->SetKinematic(true);
        } else if (other.name == "Ball3") {
            other.GetComponent<SphereCollider>()->SetEnabled(false);
        }
    };
    // The balls stand 2 apart and do not touch each other, so the other object here is the ground.
    // This callback destroys a ball whose own contact may still be waiting and turns off the
    // collider that the contacts rest on.
    balls[2]->GetComponent<ContactRecorder>()->onEnter = [&](GameObject& other) {
        scene.DestroyImmediate(*balls[3]);
        other.GetComponent<BoxCollider>()->SetEnabled(false);
    };
    Steps(20);
    // Ball3 is gone before its own contact is handed out when Ball2's comes first.
    EXPECT_GE(calls, 3);
    EXPECT_TRUE(balls[2]->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(ground.GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(scene.Find("Ball0"), nullptr);
    EXPECT_EQ(scene.Find("Ball1"), nullptr);
    EXPECT_EQ(scene.Find("Ball3"), nullptr);
    Steps(5);
    // With the ground's collider off and the other balls destroyed, only the kinematic Ball2 is
    // left as a body, and it touches nothing.
    EXPECT_EQ(world.touchingPairCount(), 0u);
    EXPECT_EQ(world.bodyCount(), 1u);
}

}  // namespace
}  // namespace lf::test
