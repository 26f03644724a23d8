#pragma once
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace lf {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Where a ray met a collider.
class RaycastHit {
public:
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;

    Collider* collider() const;
    Rigidbody* rigidbody() const;
    // The hit body's transform, or the collider's when it has no body.
    Transform* transform() const;
    GameObject* gameObject() const;
    void SetCollider(Collider* collider);

private:
    Ref<Collider> collider_;
};

}  // namespace lf
