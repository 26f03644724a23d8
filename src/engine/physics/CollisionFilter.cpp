/*
 * Bullet asks this callback about broadphase pairs, and the two owners' CanTouch decides.
 */
#include "engine/physics/CollisionFilter.h"

#include "engine/physics/CollisionOwner.h"

namespace lf {

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    auto* a = CollisionOwner::Of(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    auto* b = CollisionOwner::Of(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    // An object without an owner has no engine rules to apply.
    if (!a || !b) return true;
    return a->CanTouch(*b);
}

}  // namespace lf
