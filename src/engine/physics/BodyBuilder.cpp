/*
 * Gives a Rigidbody its Bullet body and shape to match its current colliders. Build picks one of
 * three forms: an empty shape, the collider's own shape, or a compound of several. Each form sets
 * the shape, the unit inertia and the offset from the object to the centre of mass; Place then
 * uses that offset to position the body, and SetOwner links it back to the engine. An existing
 * btRigidBody is kept and only given its new shape.
 */
#include "engine/physics/BodyBuilder.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

namespace {

struct LocalPose {
    Vec3 position;
    Quat rotation;
};

// The collider's centre and rotation in the body object's unscaled frame.
LocalPose PoseInBody(const Rigidbody& body, const Collider& collider) {
    // Undoes the body's rotation and position but not its scale, so the offsets remain in world
    // units.
    const Transform& bt = body.transform();
    const Quat inverse = glm::inverse(bt.rotation());
    return {inverse * (collider.WorldCenter() - bt.position()),
            glm::normalize(inverse * collider.transform().rotation())};
}

// Inertia for a mass of 1, to be multiplied by the real mass. For a compound, Bullet estimates it
// from the bounding box.
Vec3 InertiaOf(const btCollisionShape& shape) {
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(1, inertia);
    return bt::ToVec3(inertia);
}

}  // namespace

void BodyBuilder::Build(Rigidbody& body) {
    body.compound_.reset();
    if (body.colliders_.empty()) {
        BuildEmpty(body);
    } else if (body.colliders_.size() == 1) {
        BuildSingle(body, *body.colliders_.front());
    } else {
        BuildCompound(body);
    }
    Place(body);
    SetOwner(body);
}

void BodyBuilder::BuildSingle(Rigidbody& body, Collider& collider) {
    const LocalPose pose = PoseInBody(body, collider);
    // Bullet puts the centre of mass at the shape's origin, so the collider's whole pose becomes
    // the offset and the shape needs no wrapper.
    body.offsetPosition_ = pose.position;
    body.offsetRotation_ = pose.rotation;
    collider.childIndex_ = 0;
    body.unitInertia_ = InertiaOf(*collider.shape_);
    if (!body.body_) {
        // A mass of 1 makes the body dynamic, as Bullet treats 0 as static. There is no motion
        // state, so the pose comes from Place.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, collider.shape_.get());
        body.body_ = std::make_unique<btRigidBody>(info);
    }
    body.body_->setCollisionShape(collider.shape_.get());
}

void BodyBuilder::BuildCompound(Rigidbody& body) {
    std::vector<LocalPose> poses;
    Vec3 weighted(0);
    float total = 0;
    for (Collider* c : body.colliders_) {
        poses.push_back(PoseInBody(body, *c));
        // Weighting by volume treats the colliders as equally dense: volumes 1 and 3 at x = 0 and
        // x = 4 give a centre at 12 / 4 = 3.
        const float volume = c->Volume(c->WorldScale());
        weighted += poses.back().position * volume;
        total += volume;
    }
    Vec3 centre(0);
    if (total > 0) {
        centre = weighted / total;
    } else {
        // Without any volume to weigh by, the plain average is used, which also avoids dividing by
        // zero.
        for (auto& p : poses) centre += p.position / static_cast<float>(poses.size());
    }
    body.compound_ = std::make_unique<btCompoundShape>();
    for (size_t i = 0; i < body.colliders_.size(); ++i) {
        Collider& c = *body.colliders_[i];
        // Matches the order of addChildShape below, so a child index reported by Bullet leads back
        // to its collider.
        c.childIndex_ = static_cast<int>(i);
        // Children are shifted so that the centre of mass lies at the compound's origin; with a
        // centre of 3, those at 0 and 4 move to -3 and 1.
        body.compound_->addChildShape(bt::ToBt(poses[i].position - centre, poses[i].rotation), c.shape_.get());
    }
    body.offsetPosition_ = centre;
    body.offsetRotation_ = Quat(1, 0, 0, 0);
    body.unitInertia_ = InertiaOf(*body.compound_);
    if (!body.body_) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, body.compound_.get());
        body.body_ = std::make_unique<btRigidBody>(info);
    }
    body.body_->setCollisionShape(body.compound_.get());
}

void BodyBuilder::BuildEmpty(Rigidbody& body) {
    if (!body.emptyShape_) body.emptyShape_ = std::make_unique<btEmptyShape>();
    body.offsetPosition_ = Vec3(0);
    body.offsetRotation_ = Quat(1, 0, 0, 0);
    // Shaped like a solid ball of half a metre, so that joints still turn it.
    body.unitInertia_ = Vec3(0.1f);
    if (!body.body_) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, body.emptyShape_.get());
        body.body_ = std::make_unique<btRigidBody>(info);
    }
    body.body_->setCollisionShape(body.emptyShape_.get());
}

// Needs the offsets from the build step: an unrotated object at x = 10 with an offset of 3 has its
// centre of mass at 13.
void BodyBuilder::Place(Rigidbody& body) {
    const Transform& t = body.transform();
    const Quat rotation = t.rotation();
    const Vec3 position = t.position() + rotation * body.offsetPosition_;
    body.body_->setCenterOfMassTransform(bt::ToBt(position, glm::normalize(rotation * body.offsetRotation_)));
    // Notes which version of the transform this pose was taken from.
    body.syncedVersion_ = t.version();
    const PhysicsSettings& s = PhysicsSettings::Current();
    body.body_->setFriction(s.friction);
    body.body_->setRestitution(s.restitution);
    body.body_->setSleepingThresholds(s.sleepLinearThreshold, s.sleepAngularThreshold);
}

void BodyBuilder::SetOwner(Rigidbody& body) {
    CollisionOwner& o = body.owner_;
    o.world = body.world_;
    o.body = &body;
    // A single collider can be named outright; with several, the owner falls back to the body's
    // object, which then supplies the layer too.
    o.collider = body.colliders_.size() == 1 ? body.colliders_.front() : nullptr;
    o.layerObject = o.collider ? &o.collider->gameObject() : &body.gameObject();
    o.layer = o.layerObject->layer();
    o.isTrigger = false;
    // Bullet keeps this bare pointer into the Rigidbody, which must therefore stay at its address
    // while the body is in use.
    body.body_->setUserPointer(&o);
}

}  // namespace lf
