/*
 * Makes and removes the Bullet constraint between two bodies while keeping their rest pose.
 * Enabling registers the joint with the scene's world, and the setters ask that world for a
 * refresh. Build works out the joint frame for each side and stores the connected side's frame the
 * first time, so a later build restores the old relation instead of adopting the pose of the
 * moment.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

Joint::Joint() { SkipFrameHooks(); }

// OnDisable leaves world_ set, so a joint that was disabled earlier is handed to Remove again
// here.
Joint::~Joint() {
    if (world_) world_->Remove(*this);
}

Rigidbody* Joint::connectedBody() const { return connectedBody_.get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    isConnectedToBody_ = body != nullptr;
    // The stored frame belongs to the former partner; the next Build takes a new rest pose from
    // where the bodies are then.
    hasRest_ = false;
    MarkChanged();
}

void Joint::SetAnchor(const Vec3& anchor) {
    anchor_ = anchor;
    hasRest_ = false;
    MarkChanged();
}

void Joint::SetAxis(const Vec3& axis) {
    // Build normalizes the axis, which needs a length above zero; written this way the test turns
    // NaN away too.
    if (!(glm::length(axis) > 0)) return;
    axis_ = axis;
    hasRest_ = false;
    MarkChanged();
}

void Joint::SetCollisionEnabled(bool isCollisionEnabled) {
    // Does not touch the frames, so the rest pose is kept, unlike after a new anchor or axis.
    isCollisionEnabled_ = isCollisionEnabled;
    MarkChanged();
}

void Joint::MarkChanged() {
    if (world_) world_->Refresh(*this);
}

Rigidbody* Joint::OwnBody() const { return GetComponent<Rigidbody>(); }

bool Joint::IsReady(const Rigidbody& body) const {
    return body.world_ == world_ && body.body_ && body.isInWorld_ && !body.isShapeDirty_;
}

void Joint::CaptureRest(const Rigidbody* other, const Vec3& worldAnchor, const Quat& frame) {
    hasRest_ = true;
    restBodyB_ = other;
    if (!other) {
        restPositionB_ = worldAnchor;
        restRotationB_ = frame;
        return;
    }
    // Example: with the other body unrotated at (0, 2, 0), a world anchor of (0, 3, 0) is stored
    // as (0, 1, 0).
    const Quat inverse = glm::inverse(other->rotation());
    restPositionB_ = inverse * (worldAnchor - other->position());
    restRotationB_ = glm::normalize(inverse * frame);
}

bool Joint::Build() {
    Rigidbody* own = OwnBody();
    if (!world_ || !own || !IsReady(*own)) return false;
    Rigidbody* other = connectedBody_.get();
    if (isConnectedToBody_ && (!other || !IsReady(*other))) return false;
    if (other == own) return false;

    const Transform& t = transform();
    const Vec3 worldAnchor = t.TransformPoint(anchor_);
    const Quat frame = FrameRotation(glm::normalize(t.TransformDirection(axis_)));
    const btTransform frameA = own->BulletPose().inverse() * bt::ToBt(worldAnchor, frame);
    // VisitFields can change the connected body without clearing hasRest_; comparing the bodies
    // catches that.
    if (!hasRest_ || restBodyB_ != other) CaptureRest(other, worldAnchor, frame);
    btTransform frameB = bt::ToBt(restPositionB_, restRotationB_);
    if (other) {
        const Quat r = other->rotation();
        // Carries the rest frame along with the other object's present pose, then expresses it
        // relative to its Bullet pose. If the bodies have drifted apart since, the two frames
        // differ and the constraint pulls them together.
        const btTransform restWorld = bt::ToBt(other->position() + r * restPositionB_, glm::normalize(r * restRotationB_));
        frameB = other->BulletPose().inverse() * restWorld;
    }
    btRigidBody& bodyB = other ? *other->body_ : btTypedConstraint::getFixedBody();
    constraint_ = CreateConstraint(*own->body_, frameA, bodyB, frameB);
    // Bullet's second argument disables collisions between the linked bodies, hence the negation.
    world_->bullet().addConstraint(constraint_.get(), !isCollisionEnabled_);
    builtA_ = own;
    builtB_ = other;
    frameRotationA_ = bt::ToQuat(frameA.getRotation());
    frameRotationB_ = bt::ToQuat(frameB.getRotation());
    return true;
}

void Joint::Unbuild() {
    // The Bullet world keeps a plain pointer, so the constraint has to leave it before being
    // freed.
    if (constraint_ && world_) world_->bullet().removeConstraint(constraint_.get());
    constraint_.reset();
    builtA_ = builtB_ = nullptr;
}

void Joint::WorldFrames(Quat& rotationA, Quat& rotationB) const {
    rotationA = rotationB = Quat(1, 0, 0, 0);
    if (!builtA_) return;
    rotationA = bt::ToQuat(builtA_->BulletPose().getRotation()) * frameRotationA_;
    // Without a second body the stored rotation is already in world space.
    rotationB = builtB_ ? bt::ToQuat(builtB_->BulletPose().getRotation()) * frameRotationB_ : frameRotationB_;
}

void Joint::VisitFields(FieldVisitor& v) {
    v("connectedBody", connectedBody_);
    if (connectedBody_) isConnectedToBody_ = true;
    v("anchor", anchor_);
    v("axis", axis_);
    if (!(glm::length(axis_) > 0)) v.Reject("axis", "an axis needs a direction");
    v("isCollisionEnabled", isCollisionEnabled_);
}

void Joint::OnEnable() {
    world_ = PhysicsWorld::Find(gameObject().scene());
    if (!world_) {
        Log::Warn("{}: {} without a PhysicsWorld in the scene; it holds nothing", gameObject().Path(), TypeName());
        return;
    }
    world_->Add(*this);
}

void Joint::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace lf
