#pragma once
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathUtil.h"

namespace lf {

// Between glTF's space (right-handed, y up, a model facing +z, its left on
// +x) and this runtime's (left-handed, y up, z forward, x right). Mirroring
// x keeps a model facing forward with its left side on its left, and turns
// glTF's counter-clockwise front faces into this runtime's clockwise ones
// with the indices as they are. Each function is its own inverse.
namespace gltf_space {

inline Vec3 Point(const Vec3& p) { return {-p.x, p.y, p.z}; }
inline Quat Rotation(const Quat& q) { return Quat(q.w, q.x, -q.y, -q.z); }
inline Mat4 Matrix(const Mat4& m) {
    const Mat4 s = glm::scale(Mat4(1), Vec3(-1, 1, 1));
    return s * m * s;
}
// glTF images start at their top row, this runtime's textures at the bottom.
inline Vec2 Uv(const Vec2& uv) { return {uv.x, 1 - uv.y}; }

}  // namespace gltf_space
}  // namespace lf
