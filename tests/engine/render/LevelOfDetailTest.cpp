/*
 * Checks which version of a mesh is drawn at a given size on screen, and how the coarser versions
 * are made. ScreenSize and MapSize turn bounds and a view into a share of the view's height, and
 * PickIndex and Pick compare that share with the thresholds stored in the mesh's levels. Levels
 * come from the shape builders or from AddSimplifiedLevels, and ValidateLevels returns an empty
 * text when they fit their mesh. The last tests look at Cluster, which merges nearby vertices and
 * reports how far it moved them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/LevelOfDetail.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshSimplifier.h"

namespace lf::test {
namespace {

// The angle is the vertical one, so the 16 to 9 aspect ratio has no part in the expected shares of
// the height.
Mat4 Perspective60() { return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f); }

// A mesh standing for itself at full size, with coarser stand-ins below 0.2 and 0.05.
std::shared_ptr<Mesh> WithTwoLevels() {
    // The three boxes are equal in shape but are separate objects, so a test can tell by pointer
    // which one was picked.
    auto m = MeshBuilder::Box({1, 1, 1});
    m->levels = {{MeshBuilder::Box({1, 1, 1}), 0.2f}, {MeshBuilder::Box({1, 1, 1}), 0.05f}};
    return m;
}

TEST(LevelOfDetail, ScreenSizeIsTheShareOfTheScreenHeightTheLargestSideCovers) {
    // Bounds take a centre and half sizes, so the largest side here is 2 * 0.5 = 1.
    const Bounds unit{{0, 0, 10}, {0.5f, 0.25f, 0.1f}};
    // Seen at 10 units through 60 degrees the screen is 2 tan(30) 10 = 11.55 units high.
    EXPECT_NEAR(LevelOfDetail::ScreenSize(unit, {0, 0, 0}, Perspective60()), 1 / 11.547f, 1e-4f);
    // Twice the distance doubles the height in view to 23.09, which halves the share: 1 / 23.09 =
    // 0.5 / 11.547.
    EXPECT_NEAR(LevelOfDetail::ScreenSize(unit, {0, 0, -10}, Perspective60()), 0.5f / 11.547f, 1e-4f);
    // An orthographic camera of half height 5 sees it the same at any distance.
    const Mat4 ortho = glm::ortho(-8.0f, 8.0f, -5.0f, 5.0f, 0.3f, 100.0f);
    EXPECT_NEAR(LevelOfDetail::ScreenSize(unit, {0, 0, -50}, ortho), 0.1f, 1e-5f);
    // The eye sits at the centre of the bounds, where the distance is zero. The size becomes
    // infinite, which picks the full mesh in the test below.
    EXPECT_TRUE(std::isinf(LevelOfDetail::ScreenSize(unit, {0, 0, 10}, Perspective60())));
    // A shadow map is an orthographic view too: 40 units across.
    const Mat4 light = glm::ortho(-20.0f, 20.0f, -20.0f, 20.0f, 0.0f, 100.0f) *
                       glm::lookAt(Vec3(0, 50, 0), Vec3(0), Vec3(0, 0, 1));
    EXPECT_NEAR(LevelOfDetail::MapSize(unit, light), 1 / 40.0f, 1e-5f);
}

TEST(LevelOfDetail, PicksTheCoarsestLevelThatStillServesTheSize) {
    const auto mesh = WithTwoLevels();
    // A threshold belongs to the finer side: at exactly 0.2 the mesh itself is still used, and
    // 0.19 is the first size here that moves to level 1.
    const struct {
        float size;
        size_t level;
    } cases[] = {{INFINITY, 0}, {1, 0}, {0.2f, 0}, {0.19f, 1}, {0.05f, 1}, {0.049f, 2}, {0, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelOfDetail::PickIndex(*mesh, c.size), c.level) << c.size;
        const auto& picked = LevelOfDetail::Pick(mesh, c.size);
        // Index 0 means the mesh itself, so index n stands for levels[n - 1].
        EXPECT_EQ(picked, c.level == 0 ? mesh : mesh->levels[c.level - 1].mesh) << c.size;
    }
    EXPECT_EQ(LevelOfDetail::Pick(nullptr, 0.1f), nullptr);
}

struct RoundShape {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> build;
};

const RoundShape kRoundShapes[] = {
    {"sphere", [] { return MeshBuilder::Sphere(0.2f); }},
    {"limb", [] { return MeshBuilder::Capsule(0.12f, 0.5f); }},
    {"cylinder", [] { return MeshBuilder::Cylinder(0.3f, 1); }},
    {"cone", [] { return MeshBuilder::Cone(0.5f, 1); }},
};

TEST(LevelOfDetail, RoundShapesComeWithCoarserLevelsDownToSixSides) {
    for (const RoundShape& s : kRoundShapes) {
        const auto m = s.build();
        ASSERT_GE(m->levels.size(), 2u) << s.name;
        EXPECT_EQ(m->ValidateLevels(), "") << s.name;
        // Starts at the full mesh and then follows the level before, so the first level must also
        // be smaller than the mesh it replaces.
        size_t triangles = m->triangleCount();
        for (const Mesh::Level& level : m->levels) {
            EXPECT_LT(level.mesh->triangleCount(), triangles) << s.name;
            triangles = level.mesh->triangleCount();
            // Width is left out because fewer sides can narrow a round outline, while a change of
            // height would show as a jump when levels swap.
            EXPECT_EQ(level.mesh->bounds.extents.y, m->bounds.extents.y) << s.name << ": same height";
        }
    }
    // Asked for six sides or fewer, there is nothing coarser to offer.
    EXPECT_TRUE(MeshBuilder::Sphere(1, 6, 3)->levels.empty());
    EXPECT_TRUE(MeshBuilder::Box({1, 1, 1})->levels.empty());
}

TEST(LevelOfDetail, ALimbFarAwayIsDrawnWithAFewDozenTrianglesAndUpCloseWhole) {
    const auto limb = MeshBuilder::Capsule(0.12f, 0.5f);
    // The limb's largest side is 2 * 0.25 = 0.5. At 40 units the view is 46.19 high and the share
    // is 0.011; at 1.5 units it is 1.73 high and the share is 0.29.
    const auto at = [](float distance) { return Bounds{{0, 0, distance}, {0.12f, 0.25f, 0.12f}}; };
    const Vec3 eye(0, 0, 0);
    const float far = LevelOfDetail::ScreenSize(at(40), eye, Perspective60());
    const float near = LevelOfDetail::ScreenSize(at(1.5f), eye, Perspective60());
    EXPECT_LE(LevelOfDetail::Pick(limb, far)->triangleCount(), 64u);
    EXPECT_EQ(LevelOfDetail::Pick(limb, near), limb);
    EXPECT_LE(limb->triangleCount(), 300u) << "a limb needs no more at full size";
}

TEST(LevelOfDetail, LevelsThatDisagreeWithTheirMeshAreReported) {
    // The reported text counts levels from one, so a fault put into levels[0] is expected as
    // "level 1". The last case adds a single index, which leaves a count that no longer divides
    // into triangles.
    const struct {
        const char* name;
        std::function<void(Mesh&)> spoil;
        const char* fault;
    } cases[] = {
        {"no mesh", [](Mesh& m) { m.levels[0].mesh = nullptr; }, "level 1: no mesh"},
        {"rising sizes", [](Mesh& m) { m.levels[1].screenSize = 0.3f; }, "level 2: screen sizes"},
        {"zero size", [](Mesh& m) { m.levels[1].screenSize = 0; }, "level 2: screen sizes"},
        {"skinned", [](Mesh& m) { m.levels[0].mesh = MeshBuilder::Tube({{0, 0, 0}, {0, 1, 0}}, 0.1f); },
         "level 1: skinned"},
        {"broken", [](Mesh& m) { m.levels[1].mesh->indices.push_back(0); }, "level 2: indices"},
    };
    for (const auto& c : cases) {
        // Built anew for each case, since spoil changes the mesh and the levels it owns.
        auto m = WithTwoLevels();
        EXPECT_EQ(m->ValidateLevels(), "");
        c.spoil(*m);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the expected fault.
        EXPECT_EQ(m->ValidateLevels().rfind(c.fault, 0), 0u) << c.name << ": " << m->ValidateLevels();
    }
}

TEST(MeshSimplifier, ClusteringKeepsTheShapeWithinItsErrorAndFewerTriangles) {
    const auto fine = MeshBuilder::Sphere(1, 64, 32);
    const MeshSimplifier::Result coarse = MeshSimplifier::Cluster(*fine, 10);
    EXPECT_EQ(coarse.mesh->Validate(), "");
    EXPECT_LT(coarse.mesh->triangleCount(), fine->triangleCount() / 4);
    // A lower bound as well, so that a result collapsed to almost nothing does not pass for a good
    // simplification.
    EXPECT_GT(coarse.mesh->triangleCount(), 40u);
    EXPECT_GT(coarse.error, 0);
    // The sphere is 2 across, and 10 cells along that make cells of 0.2. Two points in one cell
    // are at most its diagonal apart: 0.2 * 1.732 = 0.346.
    EXPECT_LE(coarse.error, 0.2f * std::sqrt(3.0f)) << "no vertex leaves its cell";
    for (const Vec3& v : coarse.mesh->vertices) EXPECT_NEAR(glm::length(v), 1, coarse.error);
    for (const Vec3& n : coarse.mesh->normals) EXPECT_NEAR(glm::length(n), 1, 1e-4f);
}

TEST(MeshSimplifier, BothSidesOfAThinPartAndEveryBoneStayApart) {
    // A sheet one hundredth thick: its two faces share every cell but face apart.
    auto sheet = MeshBuilder::Box({1, 0.01f, 1});
    const MeshSimplifier::Result a = MeshSimplifier::Cluster(*sheet, 2);
    Vec3 up(0), down(0);
    // Side normals have y = 0 and land in down without changing its y, so down.y falls below zero
    // only if a downward normal survived the merging.
    for (const Vec3& n : a.mesh->normals) (n.y > 0 ? up : down) += n;
    EXPECT_GT(up.y, 0);
    EXPECT_LT(down.y, 0);
    // A tube whose rings follow six bones: no vertex ends up following another bone.
    const auto tube = MeshBuilder::Tube({{0, 0, 0}, {0, 0.1f, 0}, {0, 0.2f, 0}, {0, 0.3f, 0}, {0, 0.4f, 0}}, 0.05f, 16);
    const MeshSimplifier::Result b = MeshSimplifier::Cluster(*tube, 2);
    EXPECT_EQ(b.mesh->Validate(), "");
    ASSERT_TRUE(b.mesh->isSkinned());
    for (size_t v = 0; v < b.mesh->vertices.size(); ++v) {
        // Ring i is built at height 0.1 * i and follows bone i, so the height shows which ring a
        // vertex came from. Merging rings 1 and 2 would give 0.15, which fits neither bone.
        EXPECT_NEAR(b.mesh->vertices[v].y, 0.1f * static_cast<float>(b.mesh->boneIndices[v].x), 1e-4f);
    }
}

TEST(MeshSimplifier, AMeshMadeByCodeGetsLevelsForSmallerAndSmallerSizes) {
    auto model = MeshBuilder::Sphere(1, 80, 40);
    // Sphere brings its own levels, and a mesh that has levels is left alone, so they must go
    // before new ones can be added.
    model->levels.clear();
    LevelOfDetail::AddSimplifiedLevels(*model);
    ASSERT_GE(model->levels.size(), 2u);
    EXPECT_EQ(model->ValidateLevels(), "");
    for (size_t i = 1; i < model->levels.size(); ++i) {
        EXPECT_LT(model->levels[i].mesh->triangleCount(), model->levels[i - 1].mesh->triangleCount());
    }
    // Small meshes, and meshes that have their own levels, are left alone.
    auto box = MeshBuilder::Box({1, 1, 1});
    LevelOfDetail::AddSimplifiedLevels(*box);
    EXPECT_TRUE(box->levels.empty());
    auto built = MeshBuilder::Sphere(1);
    const size_t before = built->levels.size();
    LevelOfDetail::AddSimplifiedLevels(*built);
    EXPECT_EQ(built->levels.size(), before);
}

}  // namespace
}  // namespace lf::test
