#include "engine/render/LevelOfDetail.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshSimplifier.h"

namespace lf {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kNearest = 1e-3f;
// Cells across the largest side for each simplified level, finest first.
constexpr int kSimplifiedCells[] = {40, 20, 10};
// A simplified level is kept only when it saves at least this share of triangles.
constexpr float kWorthKeeping = 0.7f;

float LargestSide(const Bounds& b) { return 2 * std::max({b.extents.x, b.extents.y, b.extents.z}); }

}  // namespace

float LevelOfDetail::ScreenSize(const Bounds& world, const Vec3& eye, const Mat4& projection) {
    const float side = LargestSide(world);
    // A perspective projection divides by depth (its last row is 0 0 -1 0),
    // an orthographic one does not.
    const bool isPerspective = projection[3][3] == 0;
    if (!isPerspective) return side * projection[1][1] * 0.5f;
    if (world.Contains(eye)) return INFINITY;
    const float distance = std::max(glm::distance(world.center, eye), kNearest);
    return side * projection[1][1] / (2 * distance);
}

float LevelOfDetail::MapSize(const Bounds& world, const Mat4& lightViewProjection) {
    const Vec3 rowY(lightViewProjection[0][1], lightViewProjection[1][1], lightViewProjection[2][1]);
    return LargestSide(world) * glm::length(rowY) * 0.5f;
}

size_t LevelOfDetail::PickIndex(const Mesh& mesh, float screenSize) {
    size_t picked = 0;
    for (size_t i = 0; i < mesh.levels.size(); ++i) {
        if (!(screenSize < mesh.levels[i].screenSize)) break;
        picked = i + 1;
    }
    return picked;
}

const std::shared_ptr<Mesh>& LevelOfDetail::Pick(const std::shared_ptr<Mesh>& mesh, float screenSize) {
    if (!mesh) return mesh;
    const size_t i = PickIndex(*mesh, screenSize);
    return i == 0 ? mesh : mesh->levels[i - 1].mesh;
}

float LevelOfDetail::RoundLevelLimit(int segments, float diameterShare) {
    // A polygon of n sides around a circle of diameter D pixels strays
    // D/2 (1 - cos(pi/n)) from it at worst.
    const float stray = 1 - std::cos(kPi / static_cast<float>(std::max(segments, 3)));
    const float diameterPixels = 2 * kTolerancePixels / stray;
    return diameterPixels / (kReferenceHeight * std::max(diameterShare, 1e-3f));
}

float LevelOfDetail::SimplifiedLevelLimit(float error, float extent) {
    if (!(error > 0)) return INFINITY;
    // The error covers kTolerancePixels when the side covers extent / error of them.
    return kTolerancePixels * extent / (error * kReferenceHeight);
}

void LevelOfDetail::AddSimplifiedLevels(Mesh& mesh, size_t minTriangles) {
    if (!mesh.levels.empty() || mesh.triangleCount() < minTriangles || !mesh.Validate().empty()) return;
    size_t previous = mesh.triangleCount();
    for (int cells : kSimplifiedCells) {
        MeshSimplifier::Result coarse = MeshSimplifier::Cluster(mesh, cells);
        const size_t triangles = coarse.mesh->triangleCount();
        if (triangles < 4 || static_cast<float>(triangles) > kWorthKeeping * static_cast<float>(previous)) continue;
        const float limit = SimplifiedLevelLimit(coarse.error, LargestSide(mesh.bounds));
        if (!mesh.levels.empty() && !(limit < mesh.levels.back().screenSize)) continue;
        mesh.levels.push_back({coarse.mesh, limit});
        previous = triangles;
    }
}

}  // namespace lf
