/*
 * Answers closest-hit ray tests and sphere overlap tests on a Bullet world and turns the results
 * into Collider pointers. Both tests hand Bullet a callback whose needsCollision applies the same
 * layer and trigger filter, so unwanted objects drop out before their shapes are tested. What
 * remains is mapped through CollisionOwner, with the child index Bullet reports, to the one
 * collider that was touched. No state is kept between calls.
 */
#include "engine/physics/PhysicsQueries.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionOwner.h"
#include "engine/physics/RaycastHit.h"

namespace lf {

namespace {

// An object without an owner, or whose owner has no world, is never reported. The mask has one bit
// per layer: for layer 8, mask 256 gives (256 >> 8) & 1 = 1 and passes, while mask 255 gives 0 and
// fails.
bool Passes(const btBroadphaseProxy* proxy, uint32_t mask, bool hitTriggers) {
    const auto* o = CollisionOwner::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!o || !o->world) return false;
    if (((mask >> o->layer) & 1u) == 0) return false;
    return hitTriggers || !o->isTrigger;
}

class RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), mask_(mask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Passes(proxy, mask_, hitTriggers_); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // A ray that starts inside a shape does not hit it.
        if (result.m_hitFraction <= 0) return m_closestHitFraction;
        // Bullet passes on only hits at least as near as the closest so far, so the index stored
        // last belongs to the final closest hit. Without shape info it stays -1.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int childIndex = -1;

private:
    uint32_t mask_;
    bool hitTriggers_;
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& query, uint32_t mask, bool hitTriggers)
        : query_(query), mask_(mask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != &query_ && Passes(proxy, mask_, hitTriggers_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                             const btCollisionObjectWrapper* wrap1, int part1, int index1) override {
        (void)part0;
        (void)part1;
        // Bullet can also report points where the shapes are still apart; a positive distance is
        // such a gap, not an overlap.
        if (point.getDistance() > 0) return 0;
        // The query may come as either object of the pair, so the other object and its child index
        // have to be picked from the same side.
        const bool isQueryFirst = wrap0->getCollisionObject() == &query_;
        const btCollisionObject* other = isQueryFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        const CollisionOwner* owner = CollisionOwner::Of(other);
        Collider* c = owner ? owner->ColliderAt(isQueryFirst ? index1 : index0) : nullptr;
        // One collider can yield several contact points, so it is added only the first time.
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }

    std::vector<Collider*> found;

private:
    const btCollisionObject& query_;
    uint32_t mask_;
    bool hitTriggers_;
};

}  // namespace

bool PhysicsQueries::Raycast(btCollisionWorld& world, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                             float maxDistance, uint32_t layerMask, bool hitTriggers) {
    const float length = glm::length(direction);
    // Written as !(x > 0) so that NaN is turned away along with zero and negative values. On every
    // false return `hit` is left untouched.
    if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(length)) return false;
    // Keeps the end point finite when the caller passes an infinite distance.
    const float reach = std::min(maxDistance, kLongestRay);
    const Vec3 unit = direction / length;
    const btVector3 from = bt::ToBt(origin);
    const btVector3 to = bt::ToBt(origin + unit * reach);
    RayCallback callback(from, to, layerMask, hitTriggers);
    world.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    const CollisionOwner* owner = CollisionOwner::Of(callback.m_collisionObject);
    Collider* collider = owner ? owner->ColliderAt(callback.childIndex) : nullptr;
    if (!collider) return false;
    hit.point = bt::ToVec3(callback.m_hitPointWorld);
    const Vec3 n = bt::ToVec3(callback.m_hitNormalWorld);
    // A zero normal cannot be normalized, so the hit then faces back along the ray.
    hit.normal = glm::length(n) > 0 ? glm::normalize(n) : -unit;
    // The fraction runs over the clamped reach, not maxDistance: 0.25 on a reach of 40 gives 10.
    hit.distance = callback.m_closestHitFraction * reach;
    hit.SetCollider(collider);
    return true;
}

std::vector<Collider*> PhysicsQueries::OverlapSphere(btCollisionWorld& world, const Vec3& center, float radius,
                                                     uint32_t layerMask, bool hitTriggers) {
    if (!std::isfinite(radius) || radius < 0) return {};
    // A radius of zero is allowed and tests a tiny sphere, which acts as a point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The query object lives on the stack and is never added to the world; contactTest only needs
    // its shape and transform.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::ToBt(center)));
    OverlapCallback callback(query, layerMask, hitTriggers);
    world.contactTest(&query, callback);
    std::vector<Collider*> found = std::move(callback.found);
    std::vector<std::pair<float, Collider*>> keyed;
    keyed.reserve(found.size());
    // Distances are worked out once here, so the sort compares fixed keys.
    for (Collider* c : found) keyed.emplace_back(glm::distance(center, c->WorldCenter()), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->creationOrder() < b.second->creationOrder();
    });
    for (size_t i = 0; i < keyed.size(); ++i) found[i] = keyed[i].second;
    return found;
}

}  // namespace lf
