/*
 * Leads from a Bullet object back to the engine side and applies the pairing rules between two
 * such objects.
 */
#include "engine/physics/CollisionOwner.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

CollisionOwner* CollisionOwner::Of(const btCollisionObject* object) {
    if (!object) return nullptr;
    // The cast is unchecked, so a user pointer on these objects must be null or a CollisionOwner.
    return static_cast<CollisionOwner*>(object->getUserPointer());
}

Collider* CollisionOwner::ColliderAt(int childIndex) const {
    if (collider) return collider;
    if (!body || childIndex < 0) return nullptr;
    // Child i of the compound shape must match colliders_[i], so both have to change together.
    const auto& parts = body->colliders_;
    if (static_cast<size_t>(childIndex) >= parts.size()) return nullptr;
    return parts[static_cast<size_t>(childIndex)];
}

bool CollisionOwner::isDynamic() const { return body && !body->isKinematic(); }

bool CollisionOwner::CanTouch(const CollisionOwner& other) const {
    if (!body && !other.body) return false;
    // Two static owners have already left above, so equal pointers here mean one shared body.
    if (body == other.body) return false;
    if (!LayerCollisionMatrix::Collides(layer, other.layer)) return false;
    if (isTrigger || other.isTrigger) return true;
    // Two solid kinematic bodies, or a kinematic and a static one, stop here; with a trigger they
    // would have passed.
    return isDynamic() || other.isDynamic();
}

// Linear velocity only: spin adds nothing at the contact point.
Vec3 CollisionOwner::Velocity() const {
    if (!body || !body->body_) return Vec3(0);
    return bt::ToVec3(body->body_->getLinearVelocity());
}

}  // namespace lf
