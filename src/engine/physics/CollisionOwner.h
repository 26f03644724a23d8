#pragma once
#include "engine/core/MathUtil.h"

class btCollisionObject;

namespace lf {

class Collider;
class GameObject;
class PhysicsWorld;
class Rigidbody;

// What one Bullet collision object stands for: a rigid body (its shape made
// of one or several colliders), or one collider of its own (a static
// collider, or a trigger riding on a body). Bullet objects carry a pointer to
// it, which is how filters, queries and contact callbacks find the engine side.
class CollisionOwner {
public:
    PhysicsWorld* world = nullptr;
    Rigidbody* body = nullptr;      // the body the collider(s) move with; none when static
    Collider* collider = nullptr;   // the one collider; none when the body's shape is compound
    GameObject* layerObject = nullptr;  // whose layer filters this object
    int layer = 0;                  // the layer as the world last saw it
    bool isTrigger = false;

    static CollisionOwner* Of(const btCollisionObject* object);

    // The collider behind a child shape index reported by Bullet.
    Collider* ColliderAt(int childIndex) const;
    bool isDynamic() const;
    // The layer matrix, the trigger rules and same-body exclusion in one test.
    bool CanTouch(const CollisionOwner& other) const;
    Vec3 Velocity() const;
};

}  // namespace lf
