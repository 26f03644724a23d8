#pragma once
#include "engine/core/MathUtil.h"

namespace lf {

// A half-line in world space. Cameras make them from screen points and
// physics queries cast them, so both speak this one type.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length

    Ray() = default;
    // A zero direction is kept as forward rather than becoming NaN.
    Ray(const Vec3& from, const Vec3& towards)
        : origin(from), direction(glm::length(towards) > 0 ? glm::normalize(towards) : Vec3(0, 0, 1)) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace lf
