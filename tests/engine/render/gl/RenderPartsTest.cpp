/*
 * Checks the steps of rendering whose results are plain numbers: which boxes a view keeps, where
 * the shadow map sits, how a material picks its pass, frame time averages, and the triangles built
 * for UI images and particles. Matrices, materials and the frame timer are made inside the tests,
 * while UI images and particles need a scene, so two fixtures build a new one for each test. Those
 * tests adjust the components first, then build the triangles and compare area, corners or alpha.
 * Triangles are flat lists of corners, so one quad takes six entries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/FrameTimer.h"
#include "engine/render/gl/Frustum.h"
#include "engine/render/gl/MaterialParams.h"
#include "engine/render/gl/ParticleRenderer.h"
#include "engine/render/gl/ShadowFit.h"
#include "engine/render/gl/UiImageMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/RectTransform.h"

namespace lf::test {
namespace {

// ---- Frustum culling ----------------------------------------------------------

struct CullCase {
    const char* name;
    // Centre first, then half extents: {1, 1, 1} is a box two units wide.
    Bounds box;
    bool isVisible;
};
class FrustumTest : public ::testing::TestWithParam<CullCase> {};

// A camera at the origin looking down -z (GL's view space), 90 degrees, 1..100.
TEST_P(FrustumTest, KeepsOnlyBoxesThatReachIntoTheView) {
    // At 90 degrees the view reaches as far to each side as it is deep, so at z = -10 its edges
    // lie 10 units left, right, up and down.
    const Frustum f(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    EXPECT_EQ(f.Intersects(GetParam().box), GetParam().isVisible);
}

// At z = -10 the left edge is x = -10. The box at -10.5 spans -11.5 to -9.5 and still reaches in,
// while the one at -30 ends at -29 and stays out. The box around the eye has its centre outside
// the view, nearer than the near plane, yet counts because it extends to z = -5. The lambda
// supplies the test names, which gtest wants unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Boxes, FrustumTest,
                         ::testing::Values(CullCase{"InFront", {{0, 0, -10}, {1, 1, 1}}, true},
                                           CullCase{"Behind", {{0, 0, 10}, {1, 1, 1}}, false},
                                           CullCase{"FarLeft", {{-30, 0, -10}, {1, 1, 1}}, false},
                                           CullCase{"AcrossTheLeftEdge", {{-10.5f, 0, -10}, {1, 1, 1}}, true},
                                           CullCase{"BeyondFar", {{0, 0, -120}, {1, 1, 1}}, false},
                                           CullCase{"AroundTheEye", {{0, 0, 0}, {5, 5, 5}}, true},
                                           CullCase{"Above", {{0, 40, -10}, {1, 1, 1}}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrustumCornersTest, AreTheNearAndFarRectangles) {
    const auto corners = Frustum::Corners(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 10.0f));
    // Index 0 lies on the near plane and index 7 on the far one. The tangent of 45 degrees is 1,
    // so the half width equals the distance: 1 at the near plane, 10 at the far. Comparing only
    // the size of x leaves open which side each corner is on.
    EXPECT_NEAR(corners[0].z, -1, 1e-4f);
    EXPECT_NEAR(std::abs(corners[0].x), 1, 1e-4f);
    EXPECT_NEAR(corners[7].z, -10, 1e-3f);
    EXPECT_NEAR(std::abs(corners[7].x), 10, 1e-3f);
}

// ---- Shadow map placement ------------------------------------------------------

std::array<Vec3, 8> Cube(Vec3 centre, float half) {
    std::array<Vec3, 8> c;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the sign of x, y and z. Index 5, binary 101, is the
        // corner at +x, -y, +z, and the eight indices give each corner once.
        c[static_cast<size_t>(i)] = centre + half * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    }
    return c;
}

TEST(ShadowFitTest, TheShadowedViewFitsInsideTheMap) {
    const Vec3 light = glm::normalize(Vec3(0.3f, -1, 0.5f));
    const Mat4 m = ShadowFit::LightViewProjection(Cube({5, 1, 8}, 3), light, 1024, 20);
    for (const Vec3& c : Cube({5, 1, 8}, 3)) {
        // The checks below skip the division by w, which is right only while the projection is
        // orthographic and w stays 1.
        const Vec4 p = m * Vec4(c, 1);
        EXPECT_LE(std::abs(p.x), 1.0f + 1e-3f);
        EXPECT_LE(std::abs(p.y), 1.0f + 1e-3f);
        EXPECT_GE(p.z, -1.0f);
        EXPECT_LE(p.z, 1.0f);
    }
    // A caster up to the reach behind the view, towards the light, still lands in front of the near plane.
    const Vec4 caster = m * Vec4(Vec3(5, 1, 8) - light * (3 * 1.8f + 19), 1);
    // The caster is 3 * 1.8 + 19 = 24.4 units from the centre. The cube's corner nearest the light
    // is about 4.66 back along the light direction, and the reach of 20 extends that to 24.66, so
    // the caster is just inside.
    EXPECT_GE(caster.z, -1.0f);
}

TEST(ShadowFitTest, SmallCameraMovesShiftTheMapByWholeTexels) {
    // This direction is deliberately left at a length other than 1, unlike the one in the test
    // above.
    const Vec3 light(0, -1, 0.2f);
    const int size = 512;
    const Mat4 a = ShadowFit::LightViewProjection(Cube({0, 0, 0}, 4), light, size, 10);
    // The move is less than one texel: the map spans at least the cube's 8 units, so a texel is at
    // least 8 / 512 = 0.0156 units. A map that simply followed the camera would shift by a
    // fraction of a texel, and shadow edges would crawl as the camera moves.
    const Mat4 b = ShadowFit::LightViewProjection(Cube({0.013f, 0, 0.007f}, 4), light, size, 10);
    const Vec4 pa = a * Vec4(1, 0, 1, 1);
    const Vec4 pb = b * Vec4(1, 0, 1, 1);
    // Clip space is 2 wide and covers the whole map, so half the map size converts a clip distance
    // to texels. The same world point is put through both matrices, and the difference may be any
    // whole number, zero included.
    const float texelsX = (pa.x - pb.x) * size / 2;
    const float texelsY = (pa.y - pb.y) * size / 2;
    EXPECT_NEAR(texelsX, std::round(texelsX), 1e-2f);
    EXPECT_NEAR(texelsY, std::round(texelsY), 1e-2f);
}

// ---- Material to shader ---------------------------------------------------------

struct ShaderCase {
    const char* shader;
    float alpha;
    // An additive material counts as transparent too, so isAdditive refines this flag and does not
    // replace it.
    bool isTransparent;
    bool isAdditive;
    bool isUnlit;
};
class MaterialParamsTest : public ::testing::TestWithParam<ShaderCase> {};

// Both inputs matter: "Standard" turns transparent when its colour alpha drops to 0.5, while
// "Legacy/Transparent/Diffuse" is transparent by name even at alpha 1 and stays lit.
TEST_P(MaterialParamsTest, ShaderNameAndAlphaPickThePass) {
    Material m("M", GetParam().shader);
    m.SetColor(Vec4(1, 1, 1, GetParam().alpha));
    const MaterialParams p = MaterialParams::From(m);
    EXPECT_EQ(p.isTransparent, GetParam().isTransparent);
    EXPECT_EQ(p.isAdditive, GetParam().isAdditive);
    EXPECT_EQ(p.isUnlit, GetParam().isUnlit);
}

// Without a naming function gtest numbers these cases. The shader names could not serve as test
// names, as they hold slashes and spaces and "Standard" appears twice.
INSTANTIATE_TEST_SUITE_P(Shaders, MaterialParamsTest,
                         ::testing::Values(ShaderCase{"Standard", 1, false, false, false},
                                           ShaderCase{"Standard", 0.5f, true, false, false},
                                           ShaderCase{"Particles/Additive", 1, true, true, true},
                                           ShaderCase{"Particles/Alpha Blended", 1, true, false, true},
                                           ShaderCase{"Unlit/Color", 1, false, false, true},
                                           ShaderCase{"Legacy/Transparent/Diffuse", 1, true, false, false}));

TEST(MaterialParamsGameTest, ReadsTheGamesPropertiesAndClampsGrey) {
    Material m;
    m.SetColor("_ShockColor", Vec4(0.5f, 0.5f, 0, 0));
    // Out of range on purpose: 3 has to arrive as 1 in the result.
    m.SetFloat("_Graycale", 3);
    const MaterialParams p = MaterialParams::From(m);
    EXPECT_EQ(p.color, Vec4(1));  // white unless set
    EXPECT_EQ(p.shockColor, Vec4(0.5f, 0.5f, 0, 0));
    EXPECT_EQ(p.grayscale, 1);
    EXPECT_FALSE(p.mainTexture);
}

// ---- Frame times -----------------------------------------------------------------

TEST(FrameTimerTest, AveragesTheLastFramesAndIgnoresNonsense) {
    FrameTimer t;
    // With no frames recorded the average is 0, not the result of dividing by zero.
    EXPECT_EQ(t.averageMs(), 0);
    // Times go in as seconds and come out as milliseconds, so these two frames average (10 + 30) /
    // 2 = 20.
    t.Add(0.010f);
    t.Add(0.030f);
    // Neither bad value may take a slot. A NaN in the sum would make the average NaN, and -1 would
    // count as a frame of -1000 ms.
    t.Add(NAN);
    t.Add(-1);
    EXPECT_NEAR(t.averageMs(), 20, 1e-3f);
    EXPECT_NEAR(t.worstMs(), 30, 1e-3f);
    // The timer holds kFrames entries, so this many new ones push out each older one, the 30 ms
    // frame among them.
    for (size_t i = 0; i < FrameTimer::kFrames; ++i) t.Add(0.005f);
    EXPECT_NEAR(t.worstMs(), 5, 1e-3f);  // the slow frame has scrolled out
}

// ---- UI image geometry -------------------------------------------------------------

class UiImageMeshTest : public ::testing::Test {
protected:
    // Builds a canvas with one 200 by 100 image on it. The corner checks below rely on the
    // rectangle being centred on the origin, from (-100, -50) to (100, 50).
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
        GameObject& g = scene.CreateObject("Image", &canvas->transform());
        rect = &g.AddComponent<RectTransform>();
        rect->SetSizeDelta({200, 100});
        image = &g.AddComponent<Image>();
        sprite = std::make_shared<Sprite>();
        sprite->shape = "rounded";
        sprite->pixelSize = Vec2(64, 64);
        // The image's asset and the fixture share this sprite, so a test can still change its
        // region, border or size after SetUp and Build sees the change.
        image->sprite = Asset<Sprite>(sprite, "");
    }
    // The screen size is global and outlives the fixture, so it is put back before other tests
    // run.
    void TearDown() override { Screen::Reset(); }

    // Adds up half the cross product of two edges for each triangle. Taking the absolute value
    // makes winding irrelevant, and overlapping triangles count twice, so a total of 200 * 100
    // would be missed by a mesh with a gap or an overlap alone.
    static float Area(const std::vector<UiImageMesh::Corner>& tris) {
        float a = 0;
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vec2 u = tris[i + 1].position - tris[i].position;
            const Vec2 v = tris[i + 2].position - tris[i].position;
            a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
        }
        return a;
    }
    // Position and texture coordinate must match on the same corner; finding each on a different
    // corner is not enough.
    static bool HasPoint(const std::vector<UiImageMesh::Corner>& tris, Vec2 p, Vec2 uv) {
        for (auto& c : tris) {
            if (glm::distance(c.position, p) < 1e-3f && glm::distance(c.uv, uv) < 1e-4f) return true;
        }
        return false;
    }

    Scene scene;
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    std::shared_ptr<Sprite> sprite;
};

TEST_F(UiImageMeshTest, SimpleIsOneQuadOverTheSpriteRegion) {
    // The region is x, y, width and height in texture space, so it runs from (0.5, 0) to (1,
    // 0.25).
    sprite->rect = Vec4(0.5f, 0, 0.5f, 0.25f);
    const auto tris = UiImageMesh::Build(*image);
    ASSERT_EQ(tris.size(), 6u);
    EXPECT_FLOAT_EQ(Area(tris), 200 * 100);
    EXPECT_TRUE(HasPoint(tris, {-100, -50}, {0.5f, 0}));
    EXPECT_TRUE(HasPoint(tris, {100, 50}, {1, 0.25f}));
}

TEST_F(UiImageMeshTest, SlicedKeepsTheBordersAtTheirSize) {
    image->imageType = TypeImage::Sliced;
    // Borders are in sprite pixels. With a 64 pixel sprite, 16 and 8 become 16 / 64 = 0.25 and 8 /
    // 64 = 0.125 in texture space, while on screen they keep their 16 and 8 units.
    sprite->border = Vec4(16, 8, 16, 8);
    const auto tris = UiImageMesh::Build(*image);
    EXPECT_EQ(tris.size(), 9u * 6u);
    EXPECT_FLOAT_EQ(Area(tris), 200 * 100);
    // The inner corner of the bottom-left cell: 16 and 8 units in, a quarter and an eighth of the sprite.
    EXPECT_TRUE(HasPoint(tris, {-84, -42}, {0.25f, 0.125f}));
}

TEST_F(UiImageMeshTest, SlicedBordersShrinkTogetherInASmallRectangle) {
    image->imageType = TypeImage::Sliced;
    sprite->border = Vec4(150, 0, 150, 0);  // 300 wide in 200
    const auto tris = UiImageMesh::Build(*image);
    EXPECT_FLOAT_EQ(Area(tris), 200 * 100);
    // Both borders scale by 200 / 300, so each 150 becomes 100 and they meet at x = 0. Only
    // positions shrink: the texture coordinate still comes from the full 150.
    EXPECT_TRUE(HasPoint(tris, {0, -50}, {150 / 64.0f, 0}));  // they meet in the middle
}

TEST_F(UiImageMeshTest, TiledRepeatsAndCutsTheLastTiles) {
    image->imageType = TypeImage::Tiled;
    const auto tris = UiImageMesh::Build(*image);
    // Partly filled tiles count as whole cells: 3.125 columns round up to 4 and 1.56 rows to 2.
    EXPECT_EQ(tris.size(), 4u * 2u * 6u);  // 200/64 -> 4 columns, 100/64 -> 2 rows
    EXPECT_FLOAT_EQ(Area(tris), 200 * 100);
    // The last column is 8 units wide: an eighth of the sprite, not a squeezed whole one.
    EXPECT_TRUE(HasPoint(tris, {100, -50}, {8 / 64.0f, 0}));
}

TEST_F(UiImageMeshTest, TinyTilesOnAHugeRectangleStretchInstead) {
    image->imageType = TypeImage::Tiled;
    // Tiling at this size would take 20000 by 10000 tiles, 200 million quads, so Build falls back
    // to a single stretched quad.
    sprite->pixelSize = Vec2(0.01f, 0.01f);
    EXPECT_EQ(UiImageMesh::Build(*image).size(), 6u);
}

TEST_F(UiImageMeshTest, FilledCoversExactlyTheModelsPolygonInEveryMethod) {
    image->imageType = TypeImage::Filled;
    for (int method = 0; method <= 4; ++method) {
        for (int origin = 0; origin < 4; ++origin) {
            image->fillMethod = static_cast<TypeFillMethod>(method);
            // The first two methods are tried with origins 0 and 1 only, so the modulo keeps the
            // origin in their range; the others use all four.
            image->fillOrigin = method < 2 ? origin % 2 : origin;
            image->fillAmount = 0.3f;
            // The expected area comes from the image's own fill polygon, which ties the drawn mesh
            // to the shape the model reports.
            const float expected = ImageFill::Area(image->DrawPolygon());
            EXPECT_NEAR(Area(UiImageMesh::Build(*image)), expected, 1e-2f) << method << " " << origin;
        }
    }
    // A zero fill must give no triangles at all, not ones without area. The loops leave the last
    // method and origin set, so this checks that pair.
    image->fillAmount = 0;
    EXPECT_TRUE(UiImageMesh::Build(*image).empty());
}

// ---- Particle geometry ----------------------------------------------------------------

class ParticleGeometryTest : public ::testing::Test {
protected:
    // Automatic playing is off and the system is stopped, so the particles in a test are those it
    // emits itself and the vertex counts are exact.
    void SetUp() override {
        GameObject& g = scene.CreateObject("Fx");
        system = &g.AddComponent<ParticleSystem>();
        system->main.isPlayOnAwake = false;
        system->Stop();
        system->main.startSize = 0.5f;
        system->main.simulationSpace = TypeSimulationSpace::World;
        renderer = &g.AddComponent<ParticleSystemRenderer>();
    }
    // The fixed right and up axes stand in for a camera looking along z, so unstretched quads lie
    // in the xy plane. White as the tint leaves particle colours unchanged.
    std::vector<ParticleRenderer::Vertex> Quads(bool isSorted) {
        std::vector<ParticleRenderer::Vertex> out;
        ParticleRenderer::BuildQuads(*system, *renderer, eye, {1, 0, 0}, {0, 1, 0}, Vec4(1), isSorted, out);
        return out;
    }
    Scene scene;
    ParticleSystem* system = nullptr;
    ParticleSystemRenderer* renderer = nullptr;
    Vec3 eye{0, 0, -10};
};

TEST_F(ParticleGeometryTest, EachParticleIsACameraFacingQuadOfItsSize) {
    system->Emit(5);
    const auto v = Quads(false);
    ASSERT_EQ(v.size(), 5u * 6u);
    const Vec3 centre = system->WorldPosition(system->particles()[0]);
    // Corners 0 and 2 are opposite ends of the diagonal. A size of 0.5 puts them 0.25 from the
    // centre on each axis.
    EXPECT_NEAR(glm::distance(v[0].position, centre - Vec3(0.25f, 0.25f, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(v[2].position, centre + Vec3(0.25f, 0.25f, 0)), 0, 1e-4f);
}

TEST_F(ParticleGeometryTest, AlphaParticlesComeFarToNear) {
    // The speed is set before Emit so that the new particles start with it; simulating then
    // spreads them to different distances from the eye.
    system->main.startSpeed = 5;
    system->Emit(40);
    system->Simulate(0.2f);
    const auto v = Quads(true);
    float last = 1e9f;
    for (size_t q = 0; q < v.size(); q += 6) {
        // The midpoint of the diagonal gives back each particle's centre from its quad, so the
        // drawn order is tested, not the order in the system.
        const Vec3 centre = (v[q].position + v[q + 2].position) * 0.5f;
        const float d = glm::distance(centre, eye);
        EXPECT_LE(d, last + 1e-4f);
        last = d;
    }
}

TEST_F(ParticleGeometryTest, StretchedParticlesLieAlongTheirFlight) {
    renderer->renderMode = TypeParticleRenderMode::Stretch;
    renderer->lengthScale = 4;
    system->main.startSpeed = 3;
    system->shape.shapeType = TypeParticleShape::Edge;
    system->Emit(1);
    const auto v = Quads(false);
    ASSERT_EQ(v.size(), 6u);
    // Corner 0 to corner 5 runs up the quad's long side.
    const Vec3 side = v[5].position - v[0].position;
    const Vec3 velocity = system->particles()[0].velocity;
    // The absolute value accepts a quad running either with or against the flight.
    EXPECT_GT(std::abs(glm::dot(glm::normalize(side), glm::normalize(velocity))), 0.99f);
    // Half the size, times the length scale, times two sides: 0.25 * 4 * 2 = 2 units.
    EXPECT_NEAR(glm::length(side), 0.25f * 4 * 2, 1e-3f);
}

TEST_F(ParticleGeometryTest, TrailsFadeToNothingAtTheTail) {
    system->trails.isEnabled = true;
    system->trails.minVertexDistance = 0.01f;
    system->main.startSpeed = 4;
    system->Emit(1);
    // Each step moves the particle 4 * 0.02 = 0.08 units, well over the minimum vertex distance of
    // 0.01, so the trail gains points to fade along.
    for (int i = 0; i < 10; ++i) system->Simulate(0.02f);
    std::vector<ParticleRenderer::Vertex> v;
    ParticleRenderer::BuildTrails(*system, eye, Vec4(1), v);
    ASSERT_GE(v.size(), 6u);
    EXPECT_EQ(v.front().colour[3], 0);  // the oldest point
    EXPECT_EQ(v[v.size() - 2].colour[3], 255);  // the head
}

}  // namespace
}  // namespace lf::test
