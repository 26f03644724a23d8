#pragma once
#include <array>

#include "engine/core/MathUtil.h"
#include "engine/render/Bounds.h"

namespace lf {

// The six planes of a view-projection, for throwing away what lies wholly
// outside the view before any draw call is spent on it.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    // False only when the box is certainly outside; boxes across a corner pass.
    bool Intersects(const Bounds& box) const;
    // The eight corners of the view volume between two view depths (clip z
    // from -1 to 1 spans near to far), in world space.
    static std::array<Vec3, 8> Corners(const Mat4& viewProjection);

private:
    std::array<Vec4, 6> planes_;  // normal xyz pointing inside, distance w
};

}  // namespace lf
