#include "engine/render/Bounds.h"

#include <cmath>

namespace lf {

void Bounds::Encapsulate(const Vec3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

bool Bounds::Contains(const Vec3& point) const {
    const Vec3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

Bounds Bounds::Transformed(const Mat4& m) const {
    const Vec3 c(m * Vec4(center, 1));
    // Each axis of the result is the sum of the absolute projections of the extents.
    Vec3 e(0);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) e[row] += std::abs(m[col][row]) * extents[col];
    }
    return {c, e};
}

}  // namespace lf
