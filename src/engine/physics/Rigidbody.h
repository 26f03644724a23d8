#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CollisionOwner.h"
#include "engine/physics/RestDetector.h"
#include "engine/physics/TypeConstraints.h"
#include "engine/physics/TypeForceMode.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTransform;

namespace lf {

class Collider;
class PhysicsWorld;

// A body that physics moves (dynamic) or that follows its transform
// (kinematic). Its shape is made of the colliders on its object and below it
// that have no nearer body. Angular quantities are in radians per second.
class Rigidbody final : public Component {
public:
    LF_COMPONENT(Rigidbody)
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool isUsingGravity() const { return isUsingGravity_; }
    void SetUsingGravity(bool isUsingGravity);
    bool isKinematic() const { return isKinematic_; }
    // Kinematic: follows its transform and pushes dynamic bodies. Back to
    // dynamic: starts from the pose it holds, at rest.
    void SetKinematic(bool isKinematic);
    TypeConstraints constraints() const { return static_cast<TypeConstraints>(constraints_); }
    void SetConstraints(TypeConstraints constraints);
    bool isRotationFrozen() const { return HasAll(constraints(), TypeConstraints::FreezeRotation); }
    void SetFreezeRotation(bool freeze);
    bool isContinuous() const { return isContinuous_; }
    void SetContinuous(bool isContinuous);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& angularVelocity);
    // The velocity of a world point moving with the body.
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    // The object's pose as physics holds it.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;

    // A kinematic body moves there during the next physics step, pushing what
    // it meets; a dynamic one is put there at once.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    void AddForce(const Vec3& force, TypeForceMode mode = TypeForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, TypeForceMode mode = TypeForceMode::Force);
    void AddTorque(const Vec3& torque, TypeForceMode mode = TypeForceMode::Force);
    // A push away from `center` that falls off linearly to nothing at
    // `radius` (measured to the nearest point of the body's colliders); a
    // zero radius pushes with full force at any distance. The direction is
    // taken from a centre lowered by `upwardsModifier`, which lifts bodies.
    void AddExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier = 0,
                           TypeForceMode mode = TypeForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    // Wakes the body and, at the next step, every body jointed to it or
    // touching it. Forces, velocities, moves, a touch by a moving body and a
    // joint made to it wake a body by themselves; game code calls this where
    // it acts on a body some other way (a grip that holds it still, a blast
    // that reaches it through another).
    void WakeUp();

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PoseSync;
    friend class BodyBuilder;
    friend class CollisionOwner;
    friend class Joint;
    friend class RestDetector;

    // Pushes mass, damping, gravity, axis locks and the kinematic flag into
    // the Bullet body, for a world stepping by `step` seconds.
    void ApplyState(float step);
    void ApplyMassAndFlags();
    void ApplyDamping(float step);
    void ApplyFactors();
    void ApplyGravity();
    void ApplyContinuous();
    // Builds the Bullet body now if the world holds it pending, so that
    // forces and velocities given right after instantiation are not lost.
    void EnsureBuilt();
    float ClosestDistance(const Vec3& point) const;
    btTransform BulletPose() const;

    // What the passes around each step read for every body, sleeping or not,
    // kept together so that a glance at a body is one cache line.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    uint64_t syncedVersion_ = 0;  // the transform's version when poses last agreed
    int depth_ = 0;               // transform depth, parents are written back first
    bool isInWorld_ = false;
    bool isKinematic_ = false;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    RestDetector::State rest_;  // its first field is read every step

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool isUsingGravity_ = true;
    int constraints_ = 0;
    bool isContinuous_ = false;

    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    std::vector<Collider*> colliders_;  // the parts of the shape, in child index order
    CollisionOwner owner_;
    Vec3 unitInertia_{1, 1, 1};         // local inertia for a mass of 1
    Vec3 offsetPosition_{0, 0, 0};      // the Bullet body's frame in the object's frame
    Quat offsetRotation_{1, 0, 0, 0};
    Vec3 velocity_{0, 0, 0};            // kept while there is no Bullet body
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 movePosition_{0, 0, 0};
    Quat moveRotation_{1, 0, 0, 0};
    bool isShapeDirty_ = true;
};

}  // namespace lf
