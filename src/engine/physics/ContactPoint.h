#pragma once
#include "engine/core/MathUtil.h"

namespace lf {

// One point of a contact, as seen by the side that receives it: the normal
// points from the other collider towards this one.
struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float separation = 0;  // negative while the shapes overlap
};

}  // namespace lf
