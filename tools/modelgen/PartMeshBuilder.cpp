/*
 * Turns ellipsoids and capsules given in model space into a skinned body and rigid per-bone pieces
 * at once. Each part is meshed once per tier and handed to Append, which works out the bone
 * weights and adds it to that tier of the body; tier 0 also goes into the bone's own piece. The
 * size and side count of each part are noted along the way for the tiers' limits. Add every part
 * before taking a mesh, since taking moves it out.
 */
#include "tools/modelgen/PartMeshBuilder.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

namespace lf::tools {

namespace {

// A direction too short to normalize gives the identity rotation, which covers a capsule whose two
// ends coincide.
Quat TurnUpTo(const Vec3& up) {
    const float len = glm::length(up);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    return math::FromToRotation(Vec3(0, 1, 0), up / len);
}

void AppendTo(Mesh& out, const Mesh& shape, const Mat4& place, const Vec2& uv, const glm::ivec4& bones,
              const std::vector<Vec4>& weights) {
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    // The inverse transpose keeps normals perpendicular to the surface under the uneven scale of
    // an ellipsoid; the plain matrix would tilt them.
    const glm::mat3 normalPlace = glm::transpose(glm::inverse(glm::mat3(place)));
    for (size_t i = 0; i < shape.vertices.size(); ++i) {
        out.vertices.push_back(Vec3(place * Vec4(shape.vertices[i], 1)));
        out.normals.push_back(glm::normalize(normalPlace * shape.normals[i]));
        out.uv.push_back(uv);
        // Empty weights mean a rigid piece, whose bone arrays stay empty; otherwise there must be
        // one weight per vertex of the shape.
        if (!weights.empty()) {
            out.boneIndices.push_back(bones);
            out.boneWeights.push_back(weights[i]);
        }
    }
    for (uint32_t k : shape.indices) out.indices.push_back(base + k);
}

// Segments around and rings of each tier: an ellipsoid's and a capsule's.
struct Tier {
    int sphereSegments, sphereRings, capsuleSegments, capsuleRingsPerCap;
};
constexpr Tier kTier[PartMeshBuilder::kTiers] = {{20, 14, 16, 6}, {12, 8, 10, 3}, {8, 5, 6, 2}};

}  // namespace

PartMeshBuilder::PartMeshBuilder(std::vector<Mat4> boneRest) : boneRest_(std::move(boneRest)) {}

void PartMeshBuilder::Ellipsoid(const Vec3& center, const Vec3& radii, const Vec3& up, TypeSwatch swatch,
                                const PartWeights& w) {
    const Mat4 place = glm::translate(Mat4(1), center) * glm::mat4_cast(TurnUpTo(up)) * glm::scale(Mat4(1), radii);
    // The widest axis stands for the whole part. In tier 1 an ellipsoid has 12 segments and 8
    // rings, so min(12, 16) notes 12 sides.
    const float diameter = 2 * std::max({radii.x, radii.y, radii.z});
    for (int t = 0; t < kTiers; ++t) {
        const Tier& k = kTier[t];
        Append(*MeshBuilder::Sphere(1, k.sphereSegments, k.sphereRings), place, swatch, w, t);
        // A meridian of r rings has 2r sides.
        body_.Note(t, diameter, std::min(k.sphereSegments, 2 * k.sphereRings));
    }
}

void PartMeshBuilder::Capsule(const Vec3& a, const Vec3& b, float radius, TypeSwatch swatch, const PartWeights& w) {
    const float length = glm::length(b - a);
    const Mat4 place = glm::translate(Mat4(1), (a + b) * 0.5f) * glm::mat4_cast(TurnUpTo(b - a));
    for (int t = 0; t < kTiers; ++t) {
        const Tier& k = kTier[t];
        // The height includes both caps: ends 0.4 apart with radius 0.1 give a capsule 0.6 high.
        Append(*MeshBuilder::Capsule(radius, length + 2 * radius, k.capsuleSegments, k.capsuleRingsPerCap), place,
               swatch, w, t);
        // A cap's quarter circle of r rings: a whole outline of 4r sides.
        body_.Note(t, 2 * radius, std::min(k.capsuleSegments, 4 * k.capsuleRingsPerCap));
    }
}

void PartMeshBuilder::Append(const Mesh& shape, const Mat4& place, TypeSwatch swatch, const PartWeights& w, int tier) {
    const Vec2 uv = BodyPalette::Uv(swatch);
    std::vector<Vec4> weights;
    const Vec3 axis = w.to - w.from;
    // The floor avoids a division by zero when `from` and `to` coincide.
    const float axisLength2 = std::max(glm::dot(axis, axis), 1e-8f);
    for (const Vec3& v : shape.vertices) {
        const Vec3 p = Vec3(place * Vec4(v, 1));
        float next = 0;
        if (w.nextBone >= 0) {
            const float t = glm::dot(p - w.from, axis) / axisLength2;
            // With the default blend of 0.8 to 1.1, a point at t = 0.95 is halfway and follows
            // both bones by 0.5; at 0.8 or below it follows `bone` alone.
            next = glm::smoothstep(w.blendFrom, w.blendTo, t);
        }
        weights.emplace_back(1 - next, next, 0, 0);
    }
    // Without a next bone the second slot repeats the first at weight 0, so no index is negative.
    const glm::ivec4 bones(w.bone, w.nextBone >= 0 ? w.nextBone : w.bone, 0, 0);
    AppendTo(body_.tier(tier), shape, place, uv, bones, weights);
    if (tier != 0) return;
    // Goes from shape space to model space and then into the bone's rest space, so `bone` must be
    // a valid index into boneRest_.
    const Mat4 toBone = glm::inverse(boneRest_[static_cast<size_t>(w.bone)]) * place;
    AppendTo(segments_[w.bone], shape, toBone, uv, {}, {});
}

std::shared_ptr<Mesh> PartMeshBuilder::TakeBody(const std::string& name) { return body_.Take(name); }

std::shared_ptr<Mesh> PartMeshBuilder::TakeSegment(int bone, const std::string& name) {
    auto it = segments_.find(bone);
    if (it == segments_.end()) return nullptr;
    auto m = std::make_shared<Mesh>(std::move(it->second));
    m->name = name;
    m->RecalculateBounds();
    // Once taken, the piece is gone; a second call for the same bone returns null.
    segments_.erase(it);
    return m;
}

}  // namespace lf::tools
