/*
 * Checks a chain drawn along a curve, from the bare maths to the finished mesh. ChainCurve runs
 * through three points and can be measured by distance, MeshBuilder makes a single link, and
 * CurvedChain places links along the curve between three transforms. Rebuild writes the mesh anew,
 * while Refresh does so only when the chain's shape has changed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ChainCurve.h"
#include "engine/render/CurvedChain.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace lf::test {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(ChainCurve, PassesItsThreePointsLeavingAndArrivingAlongTheirDirections) {
    const Vec3 start(0, 0, 0), middle(1, 0, 3), end(0, 0, 6);
    const ChainCurve curve(start, middle, end, {0, 0, 1}, {-1, 0, 1});
    ExpectNear(curve.Point(0), start);
    ExpectNear(curve.Point(0.5f), middle);
    ExpectNear(curve.Point(1), end);
    ExpectNear(curve.Tangent(0), {0, 0, 1});
    ExpectNear(curve.Tangent(0.5f), {0, 0, 1});  // the way from start to end
    ExpectNear(curve.Tangent(1), glm::normalize(Vec3(-1, 0, 1)));
    ExpectNear(curve.PointAtDistance(0), start);
    // Distances beyond the length stop at the end point instead of running on past it.
    ExpectNear(curve.PointAtDistance(curve.length() + 5), end);
    // Start and end are 6 apart, but by way of the middle even straight lines take 2 * sqrt(10),
    // about 6.32.
    EXPECT_GT(curve.length(), 6);  // it bows out through the middle
}

TEST(ChainCurve, AStraightChainMeasuresItsDistance) {
    const ChainCurve curve({0, 1, 0}, {0, 1, 2}, {0, 1, 4}, {0, 0, 1}, {0, 0, 1});
    EXPECT_NEAR(curve.length(), 4, 1e-4);
    // On a straight line from z = 0 to z = 4, the distance covered is z itself: 0.7 along must
    // give z = 0.7. This fails if the distance is merely used as the curve's parameter.
    for (float d : {0.0f, 0.7f, 2.0f, 3.3f}) ExpectNear(curve.PointAtDistance(d), {0, 1, d});
}

// A reeled chain's middle sits just off the root while its end is a unit
// out: the short half must not swing behind the root or past the end.
TEST(ChainCurve, AShortHalfDoesNotOvershoot) {
    const ChainCurve curve({0, 0, 0}, {0, 0, 0.025f}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1});
    for (int i = 0; i <= 100; ++i) {
        const Vec3 p = curve.Point(static_cast<float>(i) / 100);
        EXPECT_GE(p.z, -1e-5f);
        EXPECT_LE(p.z, 1 + 1e-5f);
    }
    // The length would come out above 1 if the curve doubled back on itself anywhere.
    EXPECT_NEAR(curve.length(), 1, 1e-3);
}

TEST(ChainCurve, ARetractedChainHasNoLength) {
    const ChainCurve curve({1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {0, 0, 1}, {0, 0, 1});
    EXPECT_NEAR(curve.length(), 0, 1e-6);
    ExpectNear(curve.PointAtDistance(0.5f), {1, 2, 3});
    // There is no way to go between equal points, so the direction has to come from the given
    // ones, not from normalising a zero vector.
    ExpectNear(curve.TangentAtDistance(0.5f), {0, 0, 1});
}

TEST(MeshBuilder, AChainLinkFacesOutwardAndHasItsSize) {
    auto link = MeshBuilder::ChainLink(0.3f, 0.1f, 0.02f, 8, 4);
    EXPECT_EQ(link->Validate(), "");
    for (size_t t = 0; t < link->indices.size(); t += 3) {
        const uint32_t a = link->indices[t], b = link->indices[t + 1], c = link->indices[t + 2];
        // The winding of the corners decides this normal. It must point the same way as the stored
        // vertex normals, or the face would count as a back face.
        const Vec3 n = glm::cross(link->vertices[b] - link->vertices[a], link->vertices[c] - link->vertices[a]);
        const Vec3 outward = link->normals[a] + link->normals[b] + link->normals[c];
        EXPECT_GT(glm::dot(n, outward), 0) << "triangle " << t / 3;
    }
    EXPECT_NEAR(link->bounds.size().z, 0.3f, 1e-4);
    EXPECT_NEAR(link->bounds.size().x, 0.1f, 1e-4);
    // Twice the 0.02 passed in: the thickness acts as the radius of the link's wire, not its
    // diameter.
    EXPECT_NEAR(link->bounds.size().y, 0.04f, 1e-4);
}

// A chain on a root with a middle and an end below it, drawn by a renderer
// on the root.
class CurvedChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = scene.CreateObject("Root");
        // Off the origin, so that mixing up local and world positions would show in LinkPosition.
        root.transform().SetPosition({2, 1, 0});
        middle = &scene.CreateObject("Middle", &root.transform()).transform();
        end = &scene.CreateObject("End", &root.transform()).transform();
        renderer = &root.AddComponent<MeshRenderer>();
        chain = &root.AddComponent<CurvedChain>();
        chain->startT = &root.transform();
        chain->middleT = middle;
        chain->endT = end;
        chain->linksR = renderer;
        chain->maxLinks = 10;
        chain->linkLength = 0.2f;
    }

    // Lays the chain straight along the root's z axis, with the middle halfway.
    void Stretch(float length) {
        middle->SetLocalPosition({0, 0, length / 2});
        end->SetLocalPosition({0, 0, length});
    }

    Scene scene;
    // Plain pointers to objects that the scene owns; they are valid as long as the scene keeps
    // those objects.
    Transform* middle = nullptr;
    Transform* end = nullptr;
    MeshRenderer* renderer = nullptr;
    CurvedChain* chain = nullptr;
};

TEST_F(CurvedChainTest, FillsTheCurveWithWholeLinksAtAboutTheirPitch) {
    struct Case {
        float length;
        int links;
        float pitch;
    };
    // The count is the length over 0.2, rounded to a whole number and capped at maxLinks; the
    // pitch then spreads the links evenly. So 0.04 gives none, 0.15 gives one, 1.1 (5.5 links)
    // gives six at 1.1 / 6, and 4 would need twenty but gets ten at 0.4.
    for (const Case c : {Case{0, 0, 0.2f}, Case{0.04f, 0, 0.2f}, Case{0.15f, 1, 0.15f}, Case{1, 5, 0.2f},
                         Case{1.1f, 6, 1.1f / 6}, Case{4, 10, 0.4f}}) {
        SCOPED_TRACE(c.length);
        Stretch(c.length);
        chain->Rebuild();
        ASSERT_EQ(chain->linkCount(), c.links);
        // Eight by four quads of two triangles each make 64 a link.
        EXPECT_EQ(chain->mesh()->triangleCount(), 64u * static_cast<size_t>(c.links));  // eight by four quads a link
        EXPECT_EQ(chain->mesh()->Validate(), "");
        EXPECT_EQ(chain->mesh()->indices.empty(), c.links == 0);
        // A link sits in the middle of its share of the chain, hence the half: at length 1 the
        // first centre is 0.1 from the root at (2, 1, 0).
        for (int i = 0; i < c.links; ++i) ExpectNear(chain->LinkPosition(i), Vec3(2, 1, (i + 0.5f) * c.pitch));
    }
    // The renderer shares the chain's own mesh, so a rebuild needs no handing over.
    EXPECT_EQ(renderer->mesh().get(), chain->mesh().get());
}

TEST_F(CurvedChainTest, RefreshFollowsTheTransformsAndLeavesAStillChainAlone) {
    chain->Rebuild();
    EXPECT_EQ(chain->linkCount(), 0);
    Stretch(2);
    chain->Refresh();
    EXPECT_EQ(chain->linkCount(), 10);
    // The version changes when the mesh is rewritten, which makes an equal number the proof that
    // Refresh did nothing.
    const uint64_t version = chain->mesh()->version();
    chain->Refresh();
    EXPECT_EQ(chain->mesh()->version(), version);
    // The whole whip turning carries the chain without rewriting it.
    chain->startT->SetPosition({0, 0, 0});
    // Middle and end are children of the root and move with it, so the chain's shape relative to
    // the root is unchanged; only the world positions of its links differ.
    chain->Refresh();
    EXPECT_EQ(chain->mesh()->version(), version);
    ExpectNear(chain->LinkPosition(0), {0, 0, 0.1f});  // ten links of 0.2 on two units
    // A bent end pulls the last links off the straight line.
    end->SetLocalPosition({1, 0, 1.8f});
    chain->Refresh();
    EXPECT_NE(chain->mesh()->version(), version);
    EXPECT_GT(chain->LinkPosition(chain->linkCount() - 1).x, 0.3f);
    // The curve still leaves the root along its forward direction, so the first link barely shifts
    // sideways.
    EXPECT_NEAR(chain->LinkPosition(0).x, 0, 0.01f);
}

// Each link lies a quarter turn about the chain from the one before, so
// neighbours hook through each other.
TEST_F(CurvedChainTest, NeighbouringLinksAreAQuarterTurnApart) {
    Stretch(1);
    chain->Rebuild();
    ASSERT_GE(chain->linkCount(), 2);
    const Mesh& mesh = *chain->mesh();
    // Relies on the vertices being stored link after link, with the same number for each.
    const size_t perLink = mesh.vertexCount() / static_cast<size_t>(chain->linkCount());
    // Measures how far one link reaches along one axis (0 is x, 1 is y), as the highest minus the
    // lowest vertex coordinate.
    const auto spread = [&](int link, int axis) {
        float lo = 1e9f, hi = -1e9f;
        for (size_t k = 0; k < perLink; ++k) {
            const float x = mesh.vertices[perLink * static_cast<size_t>(link) + k][axis];
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        return hi - lo;
    };
    EXPECT_NEAR(spread(0, 0), chain->linkWidth, 1e-4);
    // The first link is widest across x and the second across y, which is the quarter turn; across
    // y the first measures only twice the thickness.
    EXPECT_NEAR(spread(1, 1), chain->linkWidth, 1e-4);
    EXPECT_NEAR(spread(0, 1), 2 * chain->linkThickness, 1e-4);
}

}  // namespace
}  // namespace lf::test
