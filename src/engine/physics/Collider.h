#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CollisionOwner.h"

class btCollisionObject;
class btCollisionShape;

namespace lf {

class PhysicsWorld;
class Rigidbody;

// A shape that takes part in physics. It moves with the nearest enabled
// Rigidbody on its object or above it (several colliders under one body make
// a compound shape); without one it is static. A trigger reports overlaps
// and pushes nothing.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);
    Vec3 center() const { return center_; }
    void SetCenter(const Vec3& center);
    // The body it moves with; none for a static collider.
    Rigidbody* attachedRigidbody() const;

    // The world position of the collider's centre.
    Vec3 WorldCenter() const;
    // The point of the collider nearest to `worldPoint`; the point itself when inside.
    Vec3 ClosestPoint(const Vec3& worldPoint) const;
    // Rises with every collider made in the process: the tie-break that keeps
    // query results in one order whatever Bullet's broadphase does.
    uint64_t creationOrder() const { return creationOrder_; }

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // The Bullet shape at the given world scale, centred on the collider's
    // centre. A body that physics moves cannot take a concave shape.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool isMoving) const = 0;
    // Closest point to `localPoint`, both relative to the centre in world units.
    virtual Vec3 ClosestLocalPoint(const Vec3& localPoint, const Vec3& scale) const = 0;
    // For sharing a body's mass between the colliders of a compound shape.
    virtual float Volume(const Vec3& scale) const = 0;
    // After a change of a shape field: the world rebuilds the shape.
    void MarkChanged();
    Vec3 WorldScale() const;

private:
    friend class PhysicsWorld;
    friend class PoseSync;
    friend class BodyBuilder;
    friend class CollisionOwner;

    bool isTrigger_ = false;
    Vec3 center_{0, 0, 0};

    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    int childIndex_ = -1;                        // place in the body's compound shape
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // its own object: static, or a trigger on a body
    CollisionOwner owner_;
    uint64_t syncedVersion_ = 0;
    uint64_t creationOrder_ = 0;
};

}  // namespace lf
