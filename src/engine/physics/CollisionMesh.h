#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace lf {

// Triangles for mesh colliders, in the object's local space. A content file
// holds {"vertices": [[x, y, z], ...], "triangles": [i0, i1, i2, ...]}.
class CollisionMesh {
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle

    // Checks every vertex and index; throws ContentError naming `file`.
    static std::shared_ptr<CollisionMesh> FromJson(const nlohmann::ordered_json& json, const std::string& file);
    // The loader for Assets::Load<CollisionMesh>.
    static void RegisterLoader();

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // False when an index is out of range or the index count is not a multiple of 3.
    bool isValid() const;
    void Bounds(Vec3& min, Vec3& max) const;
};

}  // namespace lf
