/*
 * Keeps a collider registered with its scene's physics world while enabled, and answers geometric
 * questions from its transform. Enabling finds the world and adds the collider; later edits go
 * through that stored pointer, and without a world they only change the fields. Shape building is
 * left to the derived classes.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

Collider::Collider() {
    SkipFrameHooks();
    static uint64_t made = 0;
    creationOrder_ = ++made;
}

Collider::~Collider() {
    if (world_) world_->Remove(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    // Setting the same value must not end and restart the collider's current pairs.
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    // A trigger and a solid shape are different pairs: leave and come back,
    // so that the pairs it had end and begin afresh.
    if (!world_) return;
    // PhysicsWorld is a friend and can write world_, so a local copy carries the pointer across
    // Remove.
    PhysicsWorld* world = world_;
    world->Remove(*this);
    world->Add(*this);
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    MarkChanged();
}

void Collider::MarkChanged() {
    if (world_) world_->Refresh(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // An existing shape means the answer is settled: a null body_ then stands for a static
    // collider, and no search is made.
    if (body_ || !world_ || shape_) return body_;
    // Not built into the world yet: the body it will join.
    for (const GameObject* g = &gameObject(); g; g = g->ParentObject()) {
        for (const auto& c : g->components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            if (body && body->isActiveAndEnabled() && !body->isDestroying()) return body;
        }
    }
    return nullptr;
}

Vec3 Collider::WorldCenter() const { return transform().TransformPoint(center_); }

// A mirrored object has negative scale, and shape sizes must stay positive: -2 counts as 2.
Vec3 Collider::WorldScale() const { return glm::abs(transform().lossyScale()); }

Vec3 Collider::ClosestPoint(const Vec3& worldPoint) const {
    const Quat rotation = transform().rotation();
    const Vec3 centre = WorldCenter();
    // Only position and rotation are undone, so distances stay in world units and scale is passed
    // separately. For an unrotated box of size 1 at scale 2 centred on x = 10, the point x = 15
    // becomes 5, is clamped to 1 and returns as 11.
    const Vec3 local = glm::inverse(rotation) * (worldPoint - centre);
    return centre + rotation * ClosestLocalPoint(local, WorldScale());
}

void Collider::VisitFields(FieldVisitor& v) {
    v("isTrigger", isTrigger_);
    v("center", center_);
    if (!std::isfinite(center_.x) || !std::isfinite(center_.y) || !std::isfinite(center_.z)) {
        v.Reject("center", "expected finite numbers");
    }
}

void Collider::OnEnable() {
    world_ = PhysicsWorld::Find(gameObject().scene());
    if (!world_) {
        Log::Warn("{}: {} without a PhysicsWorld in the scene; it takes no part in physics", gameObject().Path(),
                  TypeName());
        return;
    }
    world_->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace lf
