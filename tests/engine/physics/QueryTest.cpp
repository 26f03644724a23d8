/*
 * Checks rays and sphere overlaps against small scenes whose distances can be worked out by hand.
 * The helpers place unit boxes and reduce results to object names, so a failed check prints which
 * object was found. Ordinary queries are expected to take in objects made or moved since the last
 * step, so many tests never step at all; ObserveRaycast is the exception and gets its own test.
 * The default trigger rule is a static flag, which a test that changes it must put back.
 */
#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/core/Asset.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace lf::test {
namespace {

class QueryTest : public PhysicsTest {
protected:
    // The collider keeps its default size, which the tests take as one unit a side: a box at z 2
    // has its near face at 1.5. A body is made kinematic so that the box stays put when a test
    // steps the world.
    GameObject& Box(const std::string& name, const Vec3& position, int layer, bool hasBody = false) {
        GameObject& g = scene.CreateObject(name);
        g.transform().SetPosition(position);
        g.SetLayer(layer);
        g.AddComponent<BoxCollider>();
        if (hasBody) g.AddComponent<Rigidbody>().SetKinematic(true);
        return g;
    }

    // Gives "none" on a miss, so a miss and a wrong hit are both told by one string comparison.
    // The name is that of the object holding the collider, which in a compound is the child and
    // not the body.
    std::string HitName(const Vec3& origin, const Vec3& direction, float distance, uint32_t mask,
                        TypeTriggerQuery triggers = TypeTriggerQuery::UseGlobal) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, direction, hit, distance, mask, triggers)) return "none";
        return hit.gameObject()->name;
    }

    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* c : colliders) names.push_back(c->gameObject().name);
        // Sorted so that the comparison does not depend on the order of the query's results.
        std::sort(names.begin(), names.end());
        return names;
    }
};

struct RayCase {
    uint32_t mask;
    float distance;
    const char* expected;
};

class RayMaskTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMaskTest, HitsOnlyTheLayersInItsMaskWithinItsDistance) {
    // Along the ray the near faces lie at 0.5 for Hidden, 1.5 for Near, 3.5 for Middle and 5.5 for
    // Far.
    Box("Near", {0, 0, 2}, 8, true);
    Box("Middle", {0, 0, 4}, 9);
    Box("Far", {0, 0, 6}, 0);
    Box("Hidden", {0, 0, 1}, 2);  // "Ignore Raycast"
    const RayCase& c = GetParam();
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, c.distance, c.mask), c.expected);
}

// The lengths 1.49 and 1.51 bracket Near's face at 1.5, and 5.4 stops just short of Far's at 5.5.
// Clearing bits 8 and 2 takes out Near and Hidden, which leaves Middle first. A mask of 0 hits
// nothing, while kAllLayers also includes layer 2 and so meets Hidden first.
INSTANTIATE_TEST_SUITE_P(Cases, RayMaskTest,
                         ::testing::Values(RayCase{Physics::kDefaultRaycastLayers, Physics::kInfinity, "Near"},
                                           RayCase{Physics::kDefaultRaycastLayers, 1.49f, "none"},
                                           RayCase{Physics::kDefaultRaycastLayers, 1.51f, "Near"},
                                           RayCase{~(1u << 8) & ~(1u << 2), 100, "Middle"},
                                           RayCase{1u << 0, 100, "Far"},
                                           RayCase{1u << 0, 5.4f, "none"},
                                           RayCase{0, 100, "none"},
                                           RayCase{Physics::kAllLayers, 100, "Hidden"}));

TEST_F(QueryTest, RayHitTellsPointNormalDistanceColliderAndBody) {
    GameObject& near = Box("Near", {0, 0, 2}, 0, true);
    RaycastHit hit;
    // The direction has length 2, yet the distance must come back as 1.5 units and not as 0.75
    // direction lengths. The origin is off the axis so that the hit point differs from the middle
    // of the face.
    ASSERT_TRUE(Physics::Raycast(Ray({0.2f, 0.1f, 0}, {0, 0, 2}), hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(glm::length(hit.point - Vec3(0.2f, 0.1f, 1.5f)), 0, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_EQ(hit.collider(), near.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody(), near.GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform(), &near.transform());
}

TEST_F(QueryTest, RayIgnoresTheShapeItStartsInAndTriggersWhenAsked) {
    GameObject& inside = scene.CreateObject("Inside");
    inside.AddComponent<SphereCollider>().SetRadius(1);
    GameObject& zone = Box("Zone", {0, 0, 2}, 0);
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    Box("Wall", {0, 0, 4}, 0);
    // The ray starts inside the sphere of radius 1, which must not be reported; the trigger box
    // comes next.
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 10, Physics::kAllLayers), "Zone");
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 10, Physics::kAllLayers, TypeTriggerQuery::Ignore), "Wall");
    // This flag decides what UseGlobal means. The default argument now skips the trigger, while an
    // explicit Collide still finds it.
    Physics::isQueryingTriggers = false;
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 10, Physics::kAllLayers), "Wall");
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 10, Physics::kAllLayers, TypeTriggerQuery::Collide), "Zone");
    // The flag is static and would carry over into later tests. The checks above are EXPECTs, so a
    // failed one does not keep this line from running.
    Physics::isQueryingTriggers = true;
}

TEST_F(QueryTest, RaySeesObjectsMovedSinceTheLastStepAndNamesTheChildOfACompound) {
    GameObject& body = scene.CreateObject("Body");
    body.AddComponent<Rigidbody>().SetKinematic(true);
    for (float x : {-2.0f, 2.0f}) {
        GameObject& part = scene.CreateObject(x < 0 ? "Left" : "Right", &body.transform());
        part.transform().SetLocalPosition({x, 0, 0});
        part.AddComponent<SphereCollider>();
    }
    // The parent moves after its children have their colliders, and no step follows, so the query
    // itself has to bring the parts to z 5.
    body.transform().SetPosition({0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Right");
    // The hit's gameObject is the child with the collider, but its transform is that of the body
    // the child belongs to.
    EXPECT_EQ(hit.transform(), &body.transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// A watcher's ray sees the world as the last step left it: a box made or
// moved since is not where the ray looks until a step has taken it in.
TEST_F(QueryTest, ObservingRaySeesTheLastStepAndTakesNothingIn) {
    GameObject& box = Box("Box", {0, 0, 5}, 0, true);
    RaycastHit hit;
    EXPECT_FALSE(Physics::ObserveRaycast({0, 0, 0}, {0, 0, 1}, hit, 10, Physics::kAllLayers)) << "not built yet";
    Steps(1);
    ASSERT_TRUE(Physics::ObserveRaycast({0, 0, 0}, {0, 0, 1}, hit, 10, Physics::kAllLayers));
    // The near face of a unit box at z 5 lies at 4.5; after the move to z 8 it lies at 7.5, which
    // the observing ray must not report yet.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    box.transform().SetPosition({0, 0, 8});
    ASSERT_TRUE(Physics::ObserveRaycast({0, 0, 0}, {0, 0, 1}, hit, 10, Physics::kAllLayers));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f) << "the move is not pushed by a look";
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, Physics::kAllLayers));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f) << "an ordinary query syncs first";
}

TEST_F(QueryTest, RayMeetsATriangleTerrain) {
    auto mesh = std::make_shared<CollisionMesh>();
    // A slope rising from y 0 at z -5 to y 1 at z 5, so it is 0.5 high at the middle and, with the
    // object lowered by 1, the ray lands at y -0.5. The winding makes both triangles face up,
    // towards the ray, which comes down on the diagonal they share.
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 1, 5}, {-5, 1, 5}};
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    GameObject& terrain = scene.CreateObject("Terrain");
    terrain.transform().SetPosition({0, -1, 0});
    terrain.AddComponent<MeshCollider>().SetMesh(Asset<CollisionMesh>(mesh, ""));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, -0.5f, 1e-3f);
    EXPECT_EQ(hit.gameObject(), &terrain);
}

TEST_F(QueryTest, OverlapSphereFindsWhatTouchesItInTheMask) {
    Ball("TouchingBall", {1.5f, 0, 0});          // nearest point 1.0
    Box("TouchingBox", {0, 2.4f, 0}, 0);         // nearest face 1.9
    Ball("FarBall", {-3, 0, 0});                 // nearest point 2.5
    Box("OtherLayer", {0, -1.5f, 0}, 9);
    GameObject& zone = Box("Zone", {0, 0, 1.5f}, 0);
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    using Names = std::vector<std::string>;
    // The alias above hides the fixture's Names function, hence the qualified call. OtherLayer and
    // Zone both have their nearest face 1.0 from the centre, well inside the radius of 2.
    EXPECT_EQ(QueryTest::Names(Physics::OverlapSphere({0, 0, 0}, 2)),
              Names({"OtherLayer", "TouchingBall", "TouchingBox", "Zone"}));
    // Leaving bit 9 out of the mask drops OtherLayer, and Ignore drops the trigger Zone.
    EXPECT_EQ(QueryTest::Names(Physics::OverlapSphere({0, 0, 0}, 2, ~(1u << 9), TypeTriggerQuery::Ignore)),
              Names({"TouchingBall", "TouchingBox"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 20}, 2).empty());
}

TEST_F(QueryTest, OverlapSphereListsNearestCentresFirstAndTiesInTheOrderMade) {
    // Made out of distance order, with two at equal distances, and one moved
    // after a step so that Bullet's broadphase tree changes under it.
    Box("Far", {0, 0, 2.5f}, 0, true);
    Box("TieB", {0, 1.5f, 0}, 0, true);
    Box("Near", {0.5f, 0, 0}, 0, true);
    Box("TieA", {-1.5f, 0, 0}, 0, true);
    GameObject& mover = Box("Moved", {9, 9, 9}, 0, true);
    Steps(1);
    mover.transform().SetPosition({0, 0, -1});
    std::vector<std::string> ordered;
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 3)) ordered.push_back(c->gameObject().name);
    // The centres lie at 0.5, 1, 1.5, 1.5 and 2.5. Moved counts at its new place though no step
    // followed the move, and TieB precedes TieA because it was made first, against the order of
    // their names.
    EXPECT_EQ(ordered, (std::vector<std::string>{"Near", "Moved", "TieB", "TieA", "Far"}));
}

TEST_F(QueryTest, QueriesWithoutAWorldFindNothing) {
    // This scene is given no PhysicsWorld, and the queries are expected to report nothing rather
    // than fail.
    Scene other;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 5).empty());
}

}  // namespace
}  // namespace lf::test
