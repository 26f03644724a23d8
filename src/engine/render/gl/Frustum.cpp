/*
 * Extracts clip planes from a view-projection matrix, tests boxes against them, and maps the clip
 * cube back to world space.
 */
#include "engine/render/gl/Frustum.h"

#include <cmath>

namespace lf {

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix combine into the planes (clip space -w <= x, y, z <= w).
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& p : planes_) {
        // Dividing by the normal's length makes plane values true distances; a zero normal is left
        // alone to avoid dividing by zero.
        const float length = glm::length(Vec3(p));
        if (length > 0) p /= length;
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vec4& p : planes_) {
        const Vec3 n(p);
        // How far the box extends along the normal: normal (0.6, 0.8, 0) and extents (1, 2, 1)
        // give 2.2, so a centre 2 units outside still passes.
        const float reach = glm::dot(glm::abs(n), box.extents);
        if (glm::dot(n, box.center) + p.w + reach < 0) return false;
    }
    return true;
}

std::array<Vec3, 8> Frustum::Corners(const Mat4& viewProjection) {
    const Mat4 inverse = glm::inverse(viewProjection);
    std::array<Vec3, 8> out;
    int i = 0;
    for (float z : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            for (float x : {-1.0f, 1.0f}) {
                const Vec4 p = inverse * Vec4(x, y, z, 1);
                // The inverse projection leaves w different from 1, so dividing by it is what
                // yields world positions.
                out[static_cast<size_t>(i++)] = Vec3(p) / p.w;
            }
        }
    }
    return out;
}

}  // namespace lf
