/*
 * Holds the settings and motion of one physics body and mirrors them into a Bullet rigid body that
 * need not exist yet. Setters store the value in a field first and touch Bullet only when body_ is
 * set; ApplyState pushes the whole set, so values given early still count. Getters for pose and
 * velocity read Bullet when there is a body, else the transform or the stored fields. Force
 * methods call EnsureBuilt first, then do nothing if there is still no body or it is kinematic.
 * The object's frame and the Bullet body's frame differ by offsetPosition_ and offsetRotation_.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace lf {

namespace {

// Bullet takes a mass of 0 to mean a static body, so a dynamic one has to stay above it.
constexpr float kMinMass = 1e-4f;

// Bullet scales velocity by (1 - d)^dt each step; a drag coefficient c
// divides it by (1 + c dt), which is what content authors tune against.
float DampingFor(float drag, float step) {
    if (drag <= 0 || step <= 0) return 0;
    // Raising to 1 / step cancels the power Bullet applies. With drag 1 and step 0.02, one step
    // should keep 1 / 1.02 = 0.980; keep is 0.980^50, about 0.371, so d is about 0.629, and
    // 0.371^0.02 gives 0.980 again.
    const float keep = std::pow(1.0f / (1.0f + step * drag), 1.0f / step);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

btVector3 Factor(TypeConstraints set, TypeConstraints x, TypeConstraints y, TypeConstraints z) {
    return btVector3(HasAll(set, x) ? 0 : 1, HasAll(set, y) ? 0 : 1, HasAll(set, z) ? 0 : 1);
}

}  // namespace

Rigidbody::Rigidbody() { SkipFrameHooks(); }

// Runs before the members are destroyed, so the world lets go while the Bullet body and its shapes
// still exist.
Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(*this);
}

// ---- settings ----------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // NaN and infinity become 1; a finite -5 becomes kMinMass.
    mass_ = std::isfinite(mass) ? std::max(mass, kMinMass) : 1.0f;
    if (body_) ApplyMassAndFlags();
}

void Rigidbody::SetDrag(float drag) {
    // With 0 as the first argument, std::max also turns NaN into 0. The damping depends on the
    // step length, so without a world it waits for ApplyState.
    drag_ = std::max(0.0f, drag);
    if (body_ && world_) ApplyDamping(world_->stepSeconds());
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = std::max(0.0f, angularDrag);
    if (body_ && world_) ApplyDamping(world_->stepSeconds());
}

void Rigidbody::SetUsingGravity(bool isUsingGravity) {
    isUsingGravity_ = isUsingGravity;
    if (!body_) return;
    ApplyGravity();
    // A sleeping body would not react to the new gravity until something else woke it.
    body_->activate(true);
}

void Rigidbody::SetKinematic(bool isKinematic) {
    if (isKinematic_ == isKinematic) return;
    isKinematic_ = isKinematic;
    velocity_ = Vec3(0);
    angularVelocity_ = Vec3(0);
    hasMovePosition_ = hasMoveRotation_ = false;
    if (!body_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    ApplyMassAndFlags();
    ApplyGravity();
    // Comes after the flags and gravity are set, because Bullet looks at them when a body is added
    // to its world.
    if (world_) world_->Reinsert(*this);
    body_->activate(true);
}

void Rigidbody::SetConstraints(TypeConstraints constraints) {
    // Drops bits that name no axis: 131 (128 + 2 + 1) is stored as 2.
    constraints_ = static_cast<int>(constraints & TypeConstraints::FreezeAll);
    if (body_) ApplyFactors();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    TypeConstraints c = constraints();
    c = freeze ? (c | TypeConstraints::FreezeRotation) : (c & ~TypeConstraints::FreezeRotation);
    SetConstraints(c);
}

void Rigidbody::SetContinuous(bool isContinuous) {
    isContinuous_ = isContinuous;
    if (body_) ApplyContinuous();
}

// ---- state pushed into Bullet ------------------------------------------

void Rigidbody::ApplyState(float step) {
    ApplyMassAndFlags();
    ApplyDamping(step);
    ApplyFactors();
    ApplyGravity();
    ApplyContinuous();
    if (!isKinematic_) {
        body_->setLinearVelocity(bt::ToBt(velocity_) * body_->getLinearFactor());
        body_->setAngularVelocity(bt::ToBt(angularVelocity_) * body_->getAngularFactor());
    }
    // Forced, because Bullet's plain state change does not leave the states that disable sleeping
    // or simulation. activate then also resets the timer that leads to sleep.
    body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
}

void Rigidbody::ApplyMassAndFlags() {
    // Read without the kinematic and static bits and written back after setMassProps, which sets
    // the static bit itself for a mass of 0. In the other order a kinematic body would end up
    // marked static too.
    const int others = body_->getCollisionFlags() &
                       ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (isKinematic_) {
        body_->setMassProps(0, btVector3(0, 0, 0));
        body_->setCollisionFlags(others | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        // Inertia grows in proportion to mass, so a unit inertia of 0.4 at mass 3 gives 1.2
        // without asking the shape again.
        body_->setMassProps(mass_, bt::ToBt(unitInertia_ * mass_));
        body_->setCollisionFlags(others);
    }
    body_->updateInertiaTensor();
}

void Rigidbody::ApplyDamping(float step) {
    body_->setDamping(DampingFor(drag_, step), DampingFor(angularDrag_, step));
}

void Rigidbody::ApplyFactors() {
    const TypeConstraints c = constraints();
    using T = TypeConstraints;
    const btVector3 linear = Factor(c, T::FreezePositionX, T::FreezePositionY, T::FreezePositionZ);
    const btVector3 angular = Factor(c, T::FreezeRotationX, T::FreezeRotationY, T::FreezeRotationZ);
    body_->setLinearFactor(linear);
    body_->setAngularFactor(angular);
    // The factors only scale what forces and impulses add, so motion already under way on a locked
    // axis has to be removed here. With Y frozen the factor is (1, 0, 1), and a velocity of (3, 4,
    // 0) becomes (3, 0, 0).
    body_->setLinearVelocity(body_->getLinearVelocity() * linear);
    body_->setAngularVelocity(body_->getAngularVelocity() * angular);
}

void Rigidbody::ApplyGravity() {
    const bool isFalling = isUsingGravity_ && !isKinematic_;
    const int flags = body_->getFlags();
    // Without this flag Bullet overwrites the body's own gravity with the world's when the body is
    // added or the world's gravity changes.
    body_->setFlags(isFalling ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
    const Vec3 g = isFalling && world_ ? world_->gravity() : Vec3(0);
    body_->setGravity(bt::ToBt(g));
}

// A threshold of 0 turns Bullet's swept test off. Otherwise a step longer than half the bounding
// radius is swept with a smaller sphere: radius 0.5 gives threshold 0.25 and sphere 0.2. The sizes
// come from the current shape, so this must run again when the shape changes.
void Rigidbody::ApplyContinuous() {
    if (!isContinuous_) {
        body_->setCcdMotionThreshold(0);
        body_->setCcdSweptSphereRadius(0);
        return;
    }
    btVector3 centre;
    btScalar radius = 0;
    body_->getCollisionShape()->getBoundingSphere(centre, radius);
    body_->setCcdMotionThreshold(radius * 0.5f);
    body_->setCcdSweptSphereRadius(radius * 0.4f);
}

// May leave body_ null, for example without a world, so callers check it again afterwards.
void Rigidbody::EnsureBuilt() {
    if (!body_ && world_) world_->SyncTransforms();
}

btTransform Rigidbody::BulletPose() const { return body_->getWorldTransform(); }

// ---- motion ------------------------------------------------------------

Vec3 Rigidbody::velocity() const { return body_ ? bt::ToVec3(body_->getLinearVelocity()) : velocity_; }

// Does not need EnsureBuilt as the forces do: the stored value is enough, since ApplyState loads
// it into a dynamic body.
void Rigidbody::SetVelocity(const Vec3& velocity) {
    velocity_ = velocity;
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(bt::ToBt(velocity) * body_->getLinearFactor());
    body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? bt::ToVec3(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    if (!body_ || isKinematic_) return;
    body_->setAngularVelocity(bt::ToBt(angularVelocity) * body_->getAngularFactor());
    body_->activate(true);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
    if (!body_) return velocity_;
    // Bullet wants the offset from the centre of mass in world axes and returns v + w x arm. For v
    // (1, 0, 0), w (0, 0, 2) and arm (0, 3, 0) that is (-5, 0, 0).
    return bt::ToVec3(body_->getVelocityInLocalPoint(bt::ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

Vec3 Rigidbody::position() const {
    if (!body_) return transform().position();
    const btTransform& pose = body_->getWorldTransform();
    // Undoes body = object + rotation * offset. The offset is in the object's frame, so it is
    // turned by the object's rotation, not the body's.
    return bt::ToVec3(pose.getOrigin()) - rotation() * offsetPosition_;
}

Quat Rigidbody::rotation() const {
    if (!body_) return transform().rotation();
    const Quat bodyRotation = bt::ToQuat(body_->getWorldTransform().getRotation());
    return glm::normalize(bodyRotation * glm::inverse(offsetRotation_));
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (!body_) return transform().position() + transform().rotation() * offsetPosition_;
    return bt::ToVec3(body_->getCenterOfMassPosition());
}

void Rigidbody::MovePosition(const Vec3& position) {
    if (!isKinematic_) {
        transform().SetPosition(position);
        return;
    }
    // Only stored here; a second call before the target is used replaces the first. Position and
    // rotation have separate flags, so either can be moved alone.
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (!isKinematic_) {
        transform().SetRotation(rotation);
        return;
    }
    moveRotation_ = glm::normalize(rotation);
    hasMoveRotation_ = true;
}

// ---- forces --------------------------------------------------------------

void Rigidbody::AddForce(const Vec3& force, TypeForceMode mode) {
    EnsureBuilt();
    if (!body_ || isKinematic_) return;
    const btVector3 f = bt::ToBt(force);
    // Bullet divides by the mass, so multiplying by it first cancels it: VelocityChange of 3 at
    // mass 4 is an impulse of 12 and adds 3 m/s. Forces gather until the step, while impulses
    // change the velocity now.
    switch (mode) {
        case TypeForceMode::Force: body_->applyCentralForce(f); break;
        case TypeForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
        case TypeForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case TypeForceMode::VelocityChange: body_->applyCentralImpulse(f * mass_); break;
    }
    body_->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, TypeForceMode mode) {
    EnsureBuilt();
    if (!body_ || isKinematic_) return;
    const btVector3 f = bt::ToBt(force);
    // The arm is in world axes from the centre of mass; Bullet adds the torque arm x f to the
    // central push. Mass cancels in the spin as well, because the inertia is proportional to it.
    const btVector3 arm = bt::ToBt(worldPoint) - body_->getCenterOfMassPosition();
    switch (mode) {
        case TypeForceMode::Force: body_->applyForce(f, arm); break;
        case TypeForceMode::Acceleration: body_->applyForce(f * mass_, arm); break;
        case TypeForceMode::Impulse: body_->applyImpulse(f, arm); break;
        case TypeForceMode::VelocityChange: body_->applyImpulse(f * mass_, arm); break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, TypeForceMode mode) {
    EnsureBuilt();
    if (!body_ || isKinematic_) return;
    const btVector3 t = bt::ToBt(torque);
    // The world inertia tensor R I R^T, for the modes that ignore mass.
    const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
    // scaled multiplies the columns of R, which gives R I. Bullet applies the inverse of this
    // tensor to a torque, so inertia * t comes out as t itself.
    const btMatrix3x3 inertia = basis.scaled(body_->getLocalInertia()) * basis.transpose();
    switch (mode) {
        case TypeForceMode::Force: body_->applyTorque(t); break;
        case TypeForceMode::Acceleration: body_->applyTorque(inertia * t); break;
        case TypeForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case TypeForceMode::VelocityChange: body_->applyTorqueImpulse(inertia * t); break;
    }
    body_->activate(true);
}

// Falls back to the centre of mass when the body has no colliders.
float Rigidbody::ClosestDistance(const Vec3& point) const {
    if (colliders_.empty()) return glm::length(worldCenterOfMass() - point);
    float best = std::numeric_limits<float>::max();
    for (const Collider* c : colliders_) best = std::min(best, glm::length(c->ClosestPoint(point) - point));
    return best;
}

void Rigidbody::AddExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier,
                                  TypeForceMode mode) {
    EnsureBuilt();
    if (!body_ || isKinematic_) return;
    float falloff = 1;
    if (radius > 0) {
        const float distance = ClosestDistance(center);
        if (distance > radius) return;
        // At distance 1 of radius 4 the push keeps 0.75 of its force; exactly at the radius it is
        // 0.
        falloff = 1 - distance / radius;
    }
    // The lowered centre changes only the direction, not the falloff. A body 3 to the side with a
    // modifier of 4 is pushed along (0.6, 0.8, 0). If the two points coincide, the push goes
    // straight up.
    Vec3 direction = worldCenterOfMass() - (center - Vec3(0, upwardsModifier, 0));
    const float length = glm::length(direction);
    direction = length > 1e-6f ? direction / length : Vec3(0, 1, 0);
    AddForce(direction * (force * falloff), mode);
}

// ---- sleeping ------------------------------------------------------------

bool Rigidbody::IsSleeping() const { return body_ && !body_->isActive(); }

void Rigidbody::Sleep() {
    if (!body_) return;
    // Velocities stay in a sleeping Bullet body, so without clearing them it would move off again
    // on waking.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

// ---- lifecycle -----------------------------------------------------------

void Rigidbody::VisitFields(FieldVisitor& v) {
    v("mass", mass_);
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected too.
    if (!(mass_ > 0) || !std::isfinite(mass_)) v.Reject("mass", "a mass must be a number above 0");
    v("drag", drag_);
    if (!(drag_ >= 0)) v.Reject("drag", "drag cannot be negative");
    v("angularDrag", angularDrag_);
    if (!(angularDrag_ >= 0)) v.Reject("angularDrag", "drag cannot be negative");
    v("isUsingGravity", isUsingGravity_);
    v("isKinematic", isKinematic_);
    v("constraints", constraints_);
    if ((constraints_ & ~static_cast<int>(TypeConstraints::FreezeAll)) != 0) {
        v.Reject("constraints", "expected a sum of 2, 4, 8 (position x, y, z) and 16, 32, 64 (rotation x, y, z)");
    }
    v("isContinuous", isContinuous_);
}

void Rigidbody::OnEnable() {
    world_ = PhysicsWorld::Find(gameObject().scene());
    if (!world_) {
        Log::Warn("{}: Rigidbody without a PhysicsWorld in the scene; it will not move", gameObject().Path());
        return;
    }
    world_->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace lf
