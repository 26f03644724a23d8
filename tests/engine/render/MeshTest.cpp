/*
 * Checks the geometry of built meshes and how a skinned tube follows its bones. The shape tests
 * walk the index array in threes and compare winding, stored normals and bounds with what the
 * shape should have. ProceduralMesh reads the same kind of shapes from a text path and refuses bad
 * parameters by name. The skinned tests bind a tube to a chain of three bones, move, turn or
 * destroy a bone, and compare the output of BakeMesh with the mesh as it was bound.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace lf::test {
namespace {

struct Shape {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> build;
    Vec3 size;
};

const Shape kShapes[] = {
    {"box", [] { return MeshBuilder::Box({1, 2, 3}); }, {1, 2, 3}},
    {"sphere", [] { return MeshBuilder::Sphere(0.5f, 12, 8); }, {1, 1, 1}},
    {"capsule", [] { return MeshBuilder::Capsule(0.5f, 3, 12, 4); }, {1, 3, 1}},
    {"cylinder", [] { return MeshBuilder::Cylinder(0.25f, 2, 12); }, {0.5f, 2, 0.5f}},
    {"cone", [] { return MeshBuilder::Cone(1, 2, 12); }, {2, 2, 2}},
};

// The point inside a convex shape that every face looks away from.
Vec3 AxisPoint(const Vec3& p, const char* name) {
    // The listed capsule is 3 high with radius 0.5, so its cap centres lie at y = 1.5 - 0.5 = 1
    // and at -1. A point at y = 1.3 is measured from y = 1. The limits must change together with
    // that entry in the table.
    if (std::string(name) == "capsule") return {0, std::clamp(p.y, -1.0f, 1.0f), 0};
    return {0, 0, 0};
}

TEST(MeshBuilder, ClosedShapesFaceOutwardsWithConsistentArrays) {
    for (const Shape& s : kShapes) {
        auto m = s.build();
        EXPECT_EQ(m->Validate(), "") << s.name;
        EXPECT_GT(m->triangleCount(), 0u) << s.name;
        for (size_t t = 0; t < m->indices.size(); t += 3) {
            const Vec3 a = m->vertices[m->indices[t]], b = m->vertices[m->indices[t + 1]],
                       c = m->vertices[m->indices[t + 2]];
            // The order of the corners decides which way this points, and its length is twice the
            // triangle's area.
            const Vec3 n = glm::cross(b - a, c - a);
            if (glm::length(n) < 1e-7f) continue;  // the rows that shrink to a pole
            const Vec3 centroid = (a + b + c) / 3.0f;
            // Seen from a point inside a convex shape, an outward face points the same way as the
            // line to its middle. A triangle wound the wrong way gives a negative product.
            EXPECT_GT(glm::dot(n, centroid - AxisPoint(centroid, s.name)), 0) << s.name << " triangle " << t / 3;
        }
        for (size_t v = 0; v < m->vertices.size(); ++v) {
            EXPECT_NEAR(glm::length(m->normals[v]), 1, 1e-4) << s.name;
            EXPECT_GE(glm::dot(m->normals[v], m->vertices[v] - AxisPoint(m->vertices[v], s.name)), -1e-4)
                << s.name << " vertex " << v;
        }
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(m->bounds.size()[axis], s.size[axis], 1e-4) << s.name;
    }
}

TEST(MeshBuilder, FlatSquaresFaceTheirSide) {
    auto plane = MeshBuilder::Plane(4, 2);
    auto quad = MeshBuilder::Quad(1, 1);
    // The winding of the first triangle and the stored normal are checked apart, since one can be
    // turned round without the other.
    for (const auto& [m, facing] : {std::pair{plane, Vec3(0, 1, 0)}, std::pair{quad, Vec3(0, 0, -1)}}) {
        const Vec3 a = m->vertices[m->indices[0]], b = m->vertices[m->indices[1]], c = m->vertices[m->indices[2]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), facing), 0) << m->name;
        EXPECT_EQ(m->normals[0], facing) << m->name;
    }
    EXPECT_NEAR(plane->bounds.size().x, 4, 1e-6);
    EXPECT_NEAR(plane->bounds.size().z, 2, 1e-6);
}

TEST(MeshBuilder, RecalculatedNormalsAgreeWithTheBuiltOnes) {
    auto sphere = MeshBuilder::Sphere(1, 16, 12);
    // A copy, because RecalculateNormals overwrites the array in the mesh.
    const auto built = sphere->normals;
    sphere->RecalculateNormals();
    // The seam and the poles repeat positions, so compare away from them.
    for (size_t v = 0; v < built.size(); ++v) {
        const float y = std::abs(sphere->vertices[v].y);
        // Sixteen segments make 17 vertices per row, the last repeating the first. Columns 0 and
        // 16 each touch faces on one side of the seam only, so their new normals may lean away;
        // vertex 33, for one, is skipped as 33 % 17 = 16.
        if (y > 0.95f || v % 17 == 0 || v % 17 == 16) continue;
        // A product of 0.98 between unit vectors allows about 11 degrees between the smooth normal
        // and the one made from flat faces.
        EXPECT_GT(glm::dot(built[v], sphere->normals[v]), 0.98f) << v;
    }
}

TEST(MeshBuilder, TubeRingsFollowTheirBones) {
    auto tube = MeshBuilder::Tube({{0, 0, 0}, {0, 0, 1}, {0, 1, 2}}, 0.1f, 6);
    EXPECT_EQ(tube->Validate(), "");
    // Six sides need seven vertices per ring, as the first is repeated to close the seam. Three
    // path points make 21.
    EXPECT_EQ(tube->vertexCount(), 3u * 7u);
    for (size_t v = 0; v < tube->vertexCount(); ++v) {
        // Vertices are stored ring by ring, so dividing by 7 gives the ring, which is also the
        // number of its bone.
        EXPECT_EQ(tube->boneIndices[v].x, static_cast<int>(v / 7));
        EXPECT_FLOAT_EQ(tube->boneWeights[v].x, 1);
    }
    for (size_t t = 0; t < tube->indices.size(); t += 3) {
        const Vec3 a = tube->vertices[tube->indices[t]], b = tube->vertices[tube->indices[t + 1]],
                   c = tube->vertices[tube->indices[t + 2]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), tube->normals[tube->indices[t]]), 0) << t / 3;
    }
}

TEST(MeshBuilder, TaperedTubeNarrowsToItsTip) {
    auto tube = MeshBuilder::Tube({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, 0.1f, 6, 0.02f);
    // The radius changes evenly along the path: halfway between 0.1 and 0.02 it is 0.06.
    const float radii[] = {0.1f, 0.06f, 0.02f};
    for (size_t v = 0; v < tube->vertexCount(); ++v) {
        const Vec3 p = tube->vertices[v];
        // The tube runs along z, so the distance from its axis lies in x and y alone.
        EXPECT_NEAR(glm::length(Vec2(p.x, p.y)), radii[v / 7], 1e-5f) << v;
    }
}

TEST(ProceduralMesh, PathsNameShapesAndParameters) {
    auto m = ProceduralMesh::Build("proc:box?x=2&y=0.5&z=4");
    EXPECT_NEAR(m->bounds.size().x, 2, 1e-6);
    EXPECT_NEAR(m->bounds.size().z, 4, 1e-6);
    // Parameters left out take defaults, which make this sphere 1 unit across.
    EXPECT_NEAR(ProceduralMesh::Build("proc:sphere")->bounds.size().y, 1, 1e-5);
    struct Case {
        const char* path;
        const char* where;
    };
    // The place is the name of the parameter at fault, or empty when the shape itself is unknown.
    // Unknown names, missing values, negative sizes, and segment counts that are too low or not
    // whole are refused.
    const Case cases[] = {{"proc:torus", ""},          {"proc:box?w=2", "w"},         {"proc:box?x=", "x"},
                          {"proc:box?x=-1", "x"},      {"proc:sphere?segments=2", "segments"},
                          {"proc:cone?segments=3.5", "segments"}, {"proc:box?x", "x"}};
    for (const Case& c : cases) {
        try {
            ProceduralMesh::Build(c.path);
            ADD_FAILURE() << c.path << " accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), c.path);
            EXPECT_EQ(e.where(), c.where) << e.what();
        }
    }
}

class SkinnedMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        Transform* parent = nullptr;
        for (int i = 0; i < 3; ++i) {
            auto& bone = scene.CreateObject("B" + std::to_string(i), parent);
            // Positions are relative to the parent, so one unit along z per link puts the bones at
            // z = 0, 1 and 2.
            bone.transform().SetLocalPosition(i == 0 ? Vec3(0) : Vec3(0, 0, 1));
            bones.push_back(&bone.transform());
            parent = &bone.transform();
        }
        auto& g = scene.CreateObject("lash");
        // The renderer stands away from its bones, so a result left in world space would be off by
        // 5 in x.
        g.transform().SetPosition({5, 0, 0});
        // Inactive until the bones and the radius are set, as the mesh is expected to be there
        // once the object is switched on.
        g.SetActive(false);
        renderer = &g.AddComponent<SkinnedMeshRenderer>();
        for (Transform* b : bones) renderer->bones.emplace_back(b);
        renderer->tubeRadius = 0.1f;
        g.SetActive(true);
    }
    Scene scene;
    std::vector<Transform*> bones;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshTest, BoundTubeIsUndeformedUntilABoneMoves) {
    ASSERT_TRUE(renderer->mesh());
    Mesh baked;
    renderer->BakeMesh(baked);
    for (size_t v = 0; v < baked.vertexCount(); ++v) {
        EXPECT_NEAR(glm::distance(baked.vertices[v], renderer->mesh()->vertices[v]), 0, 1e-5) << v;
    }
    bones[2]->SetLocalPosition({0, 1, 1});
    renderer->BakeMesh(baked);
    // Three bones give three rings of equal size, so this is the number of vertices in one ring.
    const size_t ring = baked.vertexCount() / 3;
    for (size_t v = 0; v < baked.vertexCount(); ++v) {
        const float moved = glm::distance(baked.vertices[v], renderer->mesh()->vertices[v]);
        // Bone 2 went from (0, 0, 1) to (0, 1, 1) under its parent, a move of 1. Its own ring
        // follows and the other two stay.
        EXPECT_NEAR(moved, v / ring == 2 ? 1.0f : 0.0f, 1e-5) << v;
    }
}

TEST_F(SkinnedMeshTest, TurningTheChainBendsEverythingPastTheTurn) {
    bones[1]->SetLocalEulerAngles({0, 90, 0});
    Mesh baked;
    renderer->BakeMesh(baked);
    const size_t ring = baked.vertexCount() / 3;
    // The last ring's centre was at z = 2; turned a quarter about bone 1 it
    // lies at world x = 1, z = 1, which is x = -4 from the lash at x = 5.
    Vec3 centre(0);
    // The last vertex of the ring is left out: it repeats the first and would pull the average
    // towards the seam.
    for (size_t v = 2 * ring; v < 3 * ring - 1; ++v) centre += baked.vertices[v];
    centre /= static_cast<float>(ring - 1);
    EXPECT_NEAR(centre.x, 1 - 5, 1e-4);
    EXPECT_NEAR(centre.z, 1, 1e-4);
}

TEST_F(SkinnedMeshTest, DestroyedBoneHoldsItsVerticesStill) {
    // The renderer still lists this bone, so baking meets an entry whose object is gone and must
    // neither fail nor drop vertices.
    scene.DestroyImmediate(bones[2]->gameObject());
    Mesh baked;
    renderer->BakeMesh(baked);
    EXPECT_EQ(baked.vertexCount(), renderer->mesh()->vertexCount());
    // The last vertex belongs to the ring of the destroyed bone, so it is the one that would have
    // jumped.
    EXPECT_NEAR(glm::distance(baked.vertices.back(), renderer->mesh()->vertices.back()), 0, 1e-6);
}

}  // namespace
}  // namespace lf::test
