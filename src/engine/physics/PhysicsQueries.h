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
    // Each collider once, nearest first: by the distance from `center` to the
    // collider's own centre, equal distances by the order the colliders were
    // made. Bullet's own order follows its broadphase tree, which moving
    // bodies reshuffle, and callers that deal blows one by one need a run to
    // repeat.
    static std::vector<Collider*> OverlapSphere(btCollisionWorld& world, const Vec3& center, float radius,
                                                uint32_t layerMask, bool hitTriggers);
};

}  // namespace lf
