/*
 * Answers from a single stored collider reference, looking up the body and objects on each call,
 * so the results follow the collider's present attachment. Without a collider the lookups return
 * null.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

Collider* RaycastHit::collider() const { return collider_.get(); }

void RaycastHit::SetCollider(Collider* collider) { collider_ = collider; }

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider_.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider_.get();
    if (!c) return nullptr;
    Rigidbody* body = c->attachedRigidbody();
    return body ? &body->transform() : &c->transform();
}

// Gives the collider's own object, which can differ from the one transform() belongs to when the
// body sits on another object.
GameObject* RaycastHit::gameObject() const {
    Collider* c = collider_.get();
    return c ? &c->gameObject() : nullptr;
}

}  // namespace lf
