#pragma once
#include "engine/render/Mesh.h"

namespace lf::tools {

// Small mesh helpers for building models from shapes.
class MeshWinding {
public:
    // Turns every triangle so that it faces away from `center` (front faces
    // wind clockwise seen from outside in this runtime).
    static void FaceOutwards(Mesh& m, const Vec3& center);
    // Appends `shape` placed by `place`, every vertex at texture point `uv`.
    static void Append(Mesh& out, const Mesh& shape, const Mat4& place, const Vec2& uv);
};

}  // namespace lf::tools
