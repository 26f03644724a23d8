#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/MathUtil.h"
#include "tools/level/LookDescription.h"
#include "tools/level/ScatterRandom.h"

namespace lf::tools {

// The objects terrain is made of. Every piece is tagged "Terrain" on the
// "Terrain" layer with a box collider, so an enemy standing on it passes the
// ground test and one thrown past its edge does not.
class TerrainPieces {
public:
    using Json = nlohmann::ordered_json;

    TerrainPieces(const LookDescription& look, uint32_t seed) : look_(look), random_(seed ^ 0x5EEDu) {}

    // A platform whose top face is centred on `top` (local to its parent),
    // `size` wide (x) and deep (z), with a cliff `depth` down under it whose
    // faces are broken by a few jutting rocks.
    Json Platform(const std::string& name, Vec3 top, Vec2 size, float depth, float yaw);
    // A column an enemy stands on, down to `depth` below its top.
    Json Pillar(const std::string& name, Vec3 top, float depth) const;
    // A walkway from `a` to `b` (their top faces), sloped when they differ in height.
    Json Walkway(const std::string& name, Vec3 a, Vec3 b) const;

    // Posts and hand rails along a walkway from `a` to `b` where it crosses
    // open ground; no collider, so nothing stops a body going over.
    Json Rails(const std::string& name, Vec3 a, Vec3 b) const;

    static Json Vector(Vec3 v);
    static Json Box(Vec3 size);
    static std::string BoxMesh(Vec3 size);

    static constexpr float kSlab = 0.35f;  // thickness of the walked surface

private:
    Json Solid(const std::string& name, Vec3 position, float yaw, Vec3 colliderSize, Vec3 colliderCenter) const;
    Json Chunks(Vec2 size, float depth);
    const LookDescription& look_;
    ScatterRandom random_;
};

}  // namespace lf::tools
