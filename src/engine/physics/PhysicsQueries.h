#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

class btCollisionWorld;

namespace lf {

class Collider;
class RaycastHit;

// Ray and overlap tests on a Bullet world, filtered by layer mask and by
// whether triggers count. A ray ignores shapes it starts inside.
class PhysicsQueries {
public:
    static constexpr float kLongestRay = 100000;

    static bool Raycast(btCollisionWorld& world, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance, uint32_t layerMask, bool hitTriggers);
    // Each collider once, in the order Bullet finds them.
    static std::vector<Collider*> OverlapSphere(btCollisionWorld& world, const Vec3& center, float radius,
                                                uint32_t layerMask, bool hitTriggers);
};

}  // namespace lf
