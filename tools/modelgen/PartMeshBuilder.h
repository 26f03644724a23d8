#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "tools/modelgen/BodyPalette.h"
#include "tools/modelgen/TieredMesh.h"

namespace lf::tools {

// How a part follows the skeleton: all of it by `bone`, except towards
// `to`, where it passes smoothly to `nextBone` between `blendFrom` and
// `blendTo` (fractions of the way from `from` to `to`), so joints bend
// without cracks.
struct PartWeights {
    int bone = 0;
    int nextBone = -1;
    Vec3 from{0, 0, 0};
    Vec3 to{0, 1, 0};
    float blendFrom = 0.8f;
    float blendTo = 1.1f;
};

// Builds a body from rounded parts: each part goes into the smooth skinned
// body and, whole and rigid, into the segment of its own bone (the pieces
// a cut body is drawn from), placed in that bone's rest space.
class PartMeshBuilder {
public:
    // `boneRest`: per bone, its rest pose in model space.
    explicit PartMeshBuilder(std::vector<Mat4> boneRest);

    // An ellipsoid of `radii` around `center`, its y axis turned to `up`.
    void Ellipsoid(const Vec3& center, const Vec3& radii, const Vec3& up, TypeSwatch swatch, const PartWeights& w);
    // A capsule of `radius` from `a` to `b` (caps included).
    void Capsule(const Vec3& a, const Vec3& b, float radius, TypeSwatch swatch, const PartWeights& w);

    // The skinned body, with coarser levels of the same parts (fewer
    // segments and rings) for when it is small on screen.
    std::shared_ptr<Mesh> TakeBody(const std::string& name);
    // The rigid piece of one bone, or none when no part follows it.
    std::shared_ptr<Mesh> TakeSegment(int bone, const std::string& name);

    // Detail tiers of the body, finest first: tier 0 is the body itself.
    static constexpr int kTiers = TieredMesh::kTiers;

private:
    void Append(const Mesh& shape, const Mat4& place, TypeSwatch swatch, const PartWeights& w, int tier);

    std::vector<Mat4> boneRest_;
    TieredMesh body_;
    std::map<int, Mesh> segments_;
};

}  // namespace lf::tools
