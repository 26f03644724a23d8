#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/MathUtil.h"
#include "tools/level/LookDescription.h"

namespace lf::tools {

// The objects terrain is made of. Every piece is tagged "Terrain" on the
// "Terrain" layer with a box collider, so an enemy standing on it passes the
// ground test and one thrown past its edge does not.
class TerrainPieces {
public:
    using Json = nlohmann::ordered_json;

    explicit TerrainPieces(const LookDescription& look) : look_(look) {}

    // A platform whose top face is centred on `top` (local to its parent),
    // `size` wide (x) and deep (z), with a cliff `depth` down under it.
    Json Platform(const std::string& name, Vec3 top, Vec2 size, float depth, float yaw) const;
    // A column an enemy stands on, down to `depth` below its top.
    Json Pillar(const std::string& name, Vec3 top, float depth) const;
    // A walkway from `a` to `b` (their top faces), sloped when they differ in height.
    Json Walkway(const std::string& name, Vec3 a, Vec3 b) const;

    static Json Vector(Vec3 v);
    static Json Box(Vec3 size);
    static std::string BoxMesh(Vec3 size);

    static constexpr float kSlab = 0.35f;  // thickness of the walked surface

private:
    Json Solid(const std::string& name, Vec3 position, float yaw, Vec3 colliderSize, Vec3 colliderCenter) const;
    const LookDescription& look_;
};

}  // namespace lf::tools
