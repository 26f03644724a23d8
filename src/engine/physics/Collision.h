#pragma once
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint.h"

namespace lf {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A contact between two colliders as one side receives it. The other side's
// parts read as none once destroyed.
class Collision {
public:
    Collision(Collider& self, Collider& other, const Vec3& relativeVelocity, std::vector<ContactPoint> contacts);

    Collider* collider() const;
    Collider* thisCollider() const;
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;
    // The other body's transform, or the other collider's when it has no body.
    Transform* transform() const;
    // This side's velocity minus the other's when the contact began.
    Vec3 relativeVelocity() const { return relativeVelocity_; }
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // Point `i`; the first for an index out of range (every contact has one).
    const ContactPoint& GetContact(int i) const;

private:
    Ref<Collider> self_;
    Ref<Collider> other_;
    Vec3 relativeVelocity_;
    std::vector<ContactPoint> contacts_;
};

}  // namespace lf
