#pragma once
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint.h"

namespace lf {

class Collider;

// A contact or trigger overlap that began or ended during one physics step,
// between colliders `a` and `b`. Seen from `a`: the normals point from `b`
// towards `a` and the relative velocity is a's minus b's.
struct ContactEvent {
    Ref<Collider> a;
    Ref<Collider> b;
    Vec3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> points;
    bool isEnter = true;
    bool isTrigger = false;
};

}  // namespace lf
