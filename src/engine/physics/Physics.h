#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TypeTriggerQuery.h"

namespace lf {

class Collider;

// Queries and settings of the current scene's physics world. Without a
// world every query finds nothing.
class Physics {
public:
    static constexpr uint32_t kAllLayers = ~0u;
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Whether queries that do not say report trigger colliders.
    static inline bool isQueryingTriggers = true;

    // The nearest collider on the ray within `maxDistance` whose layer is in
    // `layerMask`; `direction` need not be of unit length.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        TypeTriggerQuery triggers = TypeTriggerQuery::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        TypeTriggerQuery triggers = TypeTriggerQuery::UseGlobal);
    // The same ray against the world as the last physics step left it:
    // nothing pending is built and nothing moved since is pushed, so a
    // watcher (a scenario's target finder) can look without changing the
    // order or the state the next step starts from.
    static bool ObserveRaycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                               uint32_t layerMask, TypeTriggerQuery triggers = TypeTriggerQuery::UseGlobal);
    // Every collider touching or inside the sphere whose layer is in `layerMask`,
    // each once, nearest centre first (equal distances: the earlier made first).
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                                TypeTriggerQuery triggers = TypeTriggerQuery::UseGlobal);

    static Vec3 gravity();
    static void SetGravity(const Vec3& gravity);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

private:
    static bool HitsTriggers(TypeTriggerQuery triggers);
};

}  // namespace lf
