/*
 * Holds one side's view of a contact and looks up the other side's object, body and transform on
 * request. Both colliders are kept as Refs, so receivers must expect null from the pointer
 * getters.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

Collision::Collision(Collider& self, Collider& other, const Vec3& relativeVelocity, std::vector<ContactPoint> contacts)
    : self_(&self), other_(&other), relativeVelocity_(relativeVelocity), contacts_(std::move(contacts)) {
    // GetContact falls back to the first point, so the list must never be empty.
    if (contacts_.empty()) contacts_.push_back({});
}

Collider* Collision::collider() const { return other_.get(); }

Collider* Collision::thisCollider() const { return self_.get(); }

GameObject* Collision::gameObject() const {
    Collider* c = other_.get();
    return c ? &c->gameObject() : nullptr;
}

Rigidbody* Collision::rigidbody() const {
    Collider* c = other_.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* Collision::transform() const {
    Collider* c = other_.get();
    if (!c) return nullptr;
    Rigidbody* body = c->attachedRigidbody();
    // Under a compound body this is the body's transform, while gameObject() still names the
    // object holding the collider.
    return body ? &body->transform() : &c->transform();
}

const ContactPoint& Collision::GetContact(int i) const {
    if (i < 0 || i >= contactCount()) return contacts_.front();
    return contacts_[static_cast<size_t>(i)];
}

}  // namespace lf
