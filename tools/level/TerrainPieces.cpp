/*
 * Builds terrain as JSON objects made of boxes. Platform and Pillar start from Solid, which gives
 * the parent its tag, layer and collider, and then hang render-only children under it; Walkway
 * carries its mesh and collider on one tilted object, and Rails has no collider at all. Only
 * Platform draws from the random source, through Chunks, so the order of Platform calls decides
 * the rocks while the other pieces leave the sequence alone.
 */
#include "tools/level/TerrainPieces.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "tools/level/JsonStyle.h"

namespace lf::tools {

namespace {
constexpr float kDeg = 57.29577951308232f;
std::string Number(float v) {
    // Three decimals always leave a point for the trimming to stop at: 2.500 becomes 2.5, and
    // 2.000 becomes "2." and then 2.
    std::string s = fmt::format("{:.3f}", JsonStyle::Round(v));
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}
nlohmann::ordered_json Renderer(const std::string& mesh, const std::string& material) {
    return {{"type", "MeshRenderer"}, {"mesh", mesh}, {"materials", {material}}};
}
}  // namespace

TerrainPieces::Json TerrainPieces::Vector(Vec3 v) {
    return Json::array({JsonStyle::Number(v.x), JsonStyle::Number(v.y), JsonStyle::Number(v.z)});
}

std::string TerrainPieces::BoxMesh(Vec3 size) {
    return "proc:box?x=" + Number(size.x) + "&y=" + Number(size.y) + "&z=" + Number(size.z);
}

// `position` is the object's origin and `colliderCenter` shifts the box from it, which lets
// callers put the origin on the top face. A yaw that rounds to zero and a zero centre are left out
// of the JSON.
TerrainPieces::Json TerrainPieces::Solid(const std::string& name, Vec3 position, float yaw, Vec3 colliderSize,
                                         Vec3 colliderCenter) const {
    Json piece = {{"name", name}, {"tag", "Terrain"}, {"layer", "Terrain"}, {"position", Vector(position)}};
    if (JsonStyle::Round(yaw) != 0) piece["rotation"] = Vector({0, yaw, 0});
    Json collider = {{"type", "BoxCollider"}, {"size", Vector(colliderSize)}};
    if (colliderCenter != Vec3(0)) collider["center"] = Vector(colliderCenter);
    piece["components"] = Json::array({collider});
    return piece;
}

TerrainPieces::Json TerrainPieces::Chunks(Vec2 size, float depth) {
    Json chunks = Json::array();
    // A 10 by 8 platform gets 2 + 18 / 6 = 5 rocks.
    const int count = 2 + static_cast<int>((size.x + size.y) / 6);
    for (int k = 0; k < count; ++k) {
        // Round the rim: a face is picked, then a place along it.
        const int face = static_cast<int>(random_.Range(0, 4));
        // A share of the side's length; staying within 0.4 keeps the rock's centre away from the
        // corners.
        const float along = random_.Range(-0.4f, 0.4f);
        const Vec3 rock{random_.Range(0.9f, 1.8f), random_.Range(0.8f, std::min(2.4f, depth * 0.5f)),
                        random_.Range(0.9f, 1.8f)};
        // The rock's top never rises above the underside of the slab, so it cannot break through
        // the walked surface. A rock 1 high with a drop of 0.5 has its centre at -1.35 and its top
        // at -0.85.
        const float y = -kSlab - rock.y / 2 - random_.Range(0, std::min(1.5f, depth * 0.3f));
        Vec3 at{0, y, 0};
        // The centre lies on the plane of the face, so half the rock is buried and half juts out.
        if (face < 2) at = {along * size.x, y, (face == 0 ? 0.5f : -0.5f) * size.y};
        if (face >= 2) at = {(face == 2 ? 0.5f : -0.5f) * size.x, y, along * size.y};
        chunks.push_back({{"name", "Rock" + std::to_string(k)}, {"position", Vector(at)},
                          {"rotation", Vector({0, std::round(random_.Range(-25, 25)), 0})},
                          {"components", Json::array({Renderer(BoxMesh(rock), look_.sideMaterial)})}});
    }
    return chunks;
}

TerrainPieces::Json TerrainPieces::Platform(const std::string& name, Vec3 top, Vec2 size, float depth, float yaw) {
    Json piece = Solid(name, top, yaw, {size.x, depth, size.y}, {0, -depth / 2, 0});
    // The walked slab overhangs the cliff a little, as turf does.
    const Vec3 slab{size.x + 0.12f, kSlab, size.y + 0.12f};
    // Slab and cliff together fill `depth`: for 6 the cliff is 5.65 high, centred at -3.175, and
    // ends at -6. The depth must be greater than kSlab for the cliff to have any height.
    const Vec3 cliff{size.x, depth - kSlab, size.y};
    piece["children"] = Json::array(
        {{{"name", "Top"}, {"position", Vector({0, -kSlab / 2, 0})},
          {"components", Json::array({Renderer(BoxMesh(slab), look_.topMaterial)})}},
         {{"name", "Cliff"}, {"position", Vector({0, -kSlab - cliff.y / 2, 0})},
          {"components", Json::array({Renderer(BoxMesh(cliff), look_.sideMaterial)})}}});
    for (const Json& rock : Chunks(size, depth)) piece["children"].push_back(rock);
    return piece;
}

TerrainPieces::Json TerrainPieces::Pillar(const std::string& name, Vec3 top, float depth) const {
    const Vec3 size{1.5f, depth, 1.5f};
    Json piece = Solid(name, top, 0, size, {0, -depth / 2, 0});
    // The cap reaches 0.1 past the collider on each side, so its rim is only visual. `depth` must
    // exceed the cap's height.
    const Vec3 cap{1.7f, 0.25f, 1.7f};
    piece["children"] = Json::array(
        {{{"name", "Cap"}, {"position", Vector({0, -cap.y / 2, 0})},
          {"components", Json::array({Renderer(BoxMesh(cap), look_.topMaterial)})}},
         {{"name", "Column"}, {"position", Vector({0, -cap.y - (depth - cap.y) / 2, 0})},
          {"components", Json::array({Renderer(BoxMesh({1.5f, depth - cap.y, 1.5f}), look_.pillarMaterial)})}}});
    return piece;
}

TerrainPieces::Json TerrainPieces::Walkway(const std::string& name, Vec3 a, Vec3 b) const {
    const Vec3 d = b - a;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    const float length = glm::length(d);
    // Measured from +z, because the box's length runs along z: a walkway towards +x gets 90.
    const float yaw = std::atan2(d.x, d.z) * kDeg;
    // A rise needs a negative turn about x to lift the far end: 3 up over 4 flat gives about
    // -36.9.
    const float pitch = -std::atan2(d.y, flat) * kDeg;
    const float thickness = 0.4f;
    // Sunk a hair below the points so it reads as a path laid on the ground.
    const Vec3 centre = (a + b) * 0.5f + Vec3(0, 0.03f - thickness / 2, 0);
    // The extra 0.6 carries the path 0.3 past each end, so it overlaps the ground it joins.
    const Vec3 size{look_.pathWidth, thickness, length + 0.6f};
    Json piece = {{"name", name}, {"tag", "Terrain"}, {"layer", "Terrain"}, {"position", Vector(centre)},
                  {"rotation", Vector({pitch, yaw, 0})}};
    piece["components"] = Json::array({{{"type", "BoxCollider"}, {"size", Vector(size)}},
                                       Renderer(BoxMesh(size), look_.pathMaterial)});
    return piece;
}

TerrainPieces::Json TerrainPieces::Rails(const std::string& name, Vec3 a, Vec3 b) const {
    const Vec3 d = b - a;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    const float length = glm::length(d);
    const float side = look_.pathWidth / 2 - 0.06f;
    Json parts = Json::array();
    for (float x : {-side, side}) {
        const std::string s = x < 0 ? "L" : "R";
        parts.push_back({{"name", "Rail" + s}, {"position", Vector({x, 0.8f, 0})},
                         {"components", Json::array({Renderer(BoxMesh({0.07f, 0.07f, length}), look_.pillarMaterial)})}});
        // A post spans -0.055 to 0.895, so its foot sinks below the line and its head stands above
        // the rail at 0.8.
        for (float z : {-length / 2, length / 2}) {
            parts.push_back({{"name", "Post" + s + (z < 0 ? "0" : "1")}, {"position", Vector({x, 0.42f, z})},
                             {"components", Json::array({Renderer(BoxMesh({0.14f, 0.95f, 0.14f}), look_.pillarMaterial)})}});
        }
    }
    // Uses the same midpoint and angles as Walkway, so the rails follow its slope when both get
    // the same ends.
    return {{"name", name}, {"position", Vector((a + b) * 0.5f)},
            {"rotation", Vector({-std::atan2(d.y, flat) * kDeg, std::atan2(d.x, d.z) * kDeg, 0})}, {"children", parts}};
}

}  // namespace lf::tools
