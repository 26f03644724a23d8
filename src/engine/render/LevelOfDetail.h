#pragma once
#include <memory>

#include "engine/core/MathUtil.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

namespace lf {

// Picks the level of a mesh an item is drawn with from the share of the
// screen height its largest side covers, and says how small an item a
// coarser level may serve. Levels are judged on a screen of
// `kReferenceHeight` pixels, whatever the real one, so that every
// resolution draws the same meshes: a level serves items until its outline
// strays `kTolerancePixels` from the true shape (a pixel of a 720-line
// picture).
class LevelOfDetail {
public:
    static constexpr float kReferenceHeight = 1080;
    static constexpr float kTolerancePixels = 1.5f;

    // Seen through `projection` (perspective or orthographic, as the camera
    // draws) from `eye`. An eye inside the box sees it huge.
    static float ScreenSize(const Bounds& world, const Vec3& eye, const Mat4& projection);
    // The same measured in a shadow map: `lightViewProjection` is orthographic.
    static float MapSize(const Bounds& world, const Mat4& lightViewProjection);

    // 0 for the mesh itself, k for `mesh.levels[k - 1]`: the coarsest level
    // whose screen size is above `screenSize`.
    static size_t PickIndex(const Mesh& mesh, float screenSize);
    static const std::shared_ptr<Mesh>& Pick(const std::shared_ptr<Mesh>& mesh, float screenSize);

    // The largest screen size a round section of `segments` sides serves
    // when the section's diameter is `diameterShare` of the item's largest side.
    static float RoundLevelLimit(int segments, float diameterShare);
    // The largest screen size a simplified level serves when no vertex moved
    // further than `error` and `extent` is the mesh's largest side.
    static float SimplifiedLevelLimit(float error, float extent);

    // Gives a mesh without levels (a model file's, one made by code) coarser
    // levels made by MeshSimplifier, each at most about half the triangles
    // of the one before; a mesh of fewer than `minTriangles` gets none.
    static void AddSimplifiedLevels(Mesh& mesh, size_t minTriangles = 96);
};

}  // namespace lf
