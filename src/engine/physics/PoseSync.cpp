/*
 * Carries poses both ways between transforms and Bullet, using a transform's version number as the
 * sign of change. Push first picks up layer and ownership changes, then moves what no longer
 * matches its syncedVersion_. Pull writes simulated poses back and records the version that
 * results, so its own write is not taken for an outside move at the next Push. A kinematic move
 * spans both halves: Push gives Bullet the target, and Pull puts it in the transform and clears
 * the request.
 */
#include "engine/physics/PoseSync.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

btTransform PoseSync::ColliderPose(const Collider& c) {
    return bt::ToBt(c.WorldCenter(), c.transform().rotation());
}

// A root has depth 0 and its direct child depth 1. PushBody compares the result with depth_ to
// notice that a body now hangs elsewhere in the tree.
int PoseSync::DepthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// ---- before the step -----------------------------------------------------------

void PoseSync::Push(PhysicsWorld& w) {
    CheckLayers(w);
    CheckChildColliders(w);
    // The loop itself only looks: most bodies neither move nor are moved.
    for (Rigidbody* b : w.bodies_) {
        if (!b->isInWorld_) continue;
        // A requested move takes precedence over a changed transform: PushBody is then skipped,
        // and syncedVersion_ catches up in PullKinematic.
        if (b->isKinematic_ && (b->hasMovePosition_ || b->hasMoveRotation_)) {
            PushMove(*b);
        } else if (b->transform().version() != b->syncedVersion_) {
            PushBody(w, *b);
        }
    }
    for (Collider* c : w.ownObjectColliders_) {
        if (c->transform().version() != c->syncedVersion_) PushOwnObject(w, *c);
    }
}

void PoseSync::PushMove(Rigidbody& b) {
    // Only the pose moves: Bullet derives the velocity that pushes others.
    const Transform& t = b.transform();
    // The half that was not requested comes from the transform, so a position move alone keeps the
    // present rotation.
    const Vec3 p = b.hasMovePosition_ ? b.movePosition_ : t.position();
    const Quat q = b.hasMoveRotation_ ? b.moveRotation_ : t.rotation();
    // The offset lies in the object's frame and must be turned by q before it is added. With p
    // (1,0,0), a quarter turn about y and offset (0,0,1), the body goes to (2,0,0).
    b.body_->setWorldTransform(bt::ToBt(p + q * b.offsetPosition_, glm::normalize(q * b.offsetRotation_)));
    b.body_->activate(true);
}

void PoseSync::PushBody(PhysicsWorld& w, Rigidbody& b) {
    const Transform& t = b.transform();
    btRigidBody& rb = *b.body_;
    const Quat q = t.rotation();
    rb.setCenterOfMassTransform(bt::ToBt(t.position() + q * b.offsetPosition_, glm::normalize(q * b.offsetRotation_)));
    rb.activate(true);
    // Refreshes the broadphase box now, so that queries made before the next step find the body at
    // its new place.
    w.world_->updateSingleAabb(&rb);
    b.syncedVersion_ = t.version();
    // Pull relies on parents coming before children. A changed depth breaks that order, so the
    // list is marked here and sorted once in Pull.
    if (DepthOf(t) != b.depth_) w.isOrderDirty_ = true;
}

void PoseSync::PushOwnObject(PhysicsWorld& w, Collider& c) {
    const Transform& t = c.transform();
    c.object_->setWorldTransform(ColliderPose(c));
    // Keeps Bullet's interpolation pose equal to the world pose, so the jump does not look like
    // motion.
    c.object_->setInterpolationWorldTransform(c.object_->getWorldTransform());
    w.world_->updateSingleAabb(c.object_.get());
    c.syncedVersion_ = t.version();
}

void PoseSync::CheckLayers(PhysicsWorld& w) {
    // One counter covers layer changes on all objects, so a step without such a change costs a
    // single comparison.
    if (GameObject::layerChanges() == w.layerChanges_) return;
    w.layerChanges_ = GameObject::layerChanges();
    for (Rigidbody* b : w.bodies_) {
        CollisionOwner& o = b->owner_;
        if (!b->isInWorld_ || !o.layerObject || o.layerObject->layer() == o.layer) continue;
        // Bullet keeps the collision filter an object was added with, so storing the new layer is
        // not enough and the body has to be reinserted.
        o.layer = o.layerObject->layer();
        w.Reinsert(*b);
    }
    for (Collider* c : w.ownObjectColliders_) {
        CollisionOwner& o = c->owner_;
        if (o.layerObject->layer() == o.layer) continue;
        o.layer = o.layerObject->layer();
        w.Reinsert(*c->object_);
    }
}

void PoseSync::CheckChildColliders(PhysicsWorld& w) {
    // A collider below its body's object may have been moved to another
    // body's tree; its transform version tells when to look.
    std::vector<Collider*> moved;
    for (Rigidbody* b : w.bodiesWithChildColliders_) {
        for (Collider* c : b->colliders_) {
            if (&c->gameObject() == &b->gameObject()) continue;
            if (c->transform().version() == c->syncedVersion_) continue;
            // Recorded even when the owner turns out to be the same, so the search is not repeated
            // until the collider moves again.
            c->syncedVersion_ = c->transform().version();
            if (w.FindBodyFor(*c) != b) moved.push_back(c);
        }
    }
    // These are searched on every Push without a version test; a collider with no body_ is passed
    // over.
    for (Collider* c : w.ownObjectColliders_) {
        if (c->body_ && w.FindBodyFor(*c) != c->body_) moved.push_back(c);
    }
    if (moved.empty()) return;
    // Refresh runs after both loops, so the lists are not changed while they are being walked.
    for (Collider* c : moved) w.Refresh(*c);
    w.Flush();
}

// ---- after the step ------------------------------------------------------------

void PoseSync::Pull(PhysicsWorld& w) {
    // Writing a parent's transform carries its children along, so a child body must be written
    // after its parent or its world pose would be lost.
    if (w.isOrderDirty_) w.SortBodies();
    w.awakeBodies_.clear();
    for (Rigidbody* b : w.bodies_) {
        if (!b->isInWorld_) continue;
        if (b->isKinematic_) {
            if (b->hasMovePosition_ || b->hasMoveRotation_) PullKinematic(*b);
            continue;
        }
        // An inactive body is still written when its version differs. If its parent was written
        // earlier in this loop, the transform followed the parent while the body stayed put, and
        // PullDynamic puts the transform back on the body.
        if (b->body_->isActive()) {
            w.awakeBodies_.push_back(b);
        } else if (b->transform().version() == b->syncedVersion_) {
            continue;  // a sleeping body keeps its place, unless a parent moved
        }
        PullDynamic(*b);
    }
}

void PoseSync::PullKinematic(Rigidbody& b) {
    Transform& t = b.transform();
    const Vec3 p = b.hasMovePosition_ ? b.movePosition_ : t.position();
    const Quat q = b.hasMoveRotation_ ? b.moveRotation_ : t.rotation();
    // Clearing both flags makes a request last for one step; the targets were read just above.
    b.hasMovePosition_ = b.hasMoveRotation_ = false;
    t.SetPositionAndRotation(p, q);
    b.syncedVersion_ = t.version();
}

void PoseSync::PullDynamic(Rigidbody& b) {
    Transform& t = b.transform();
    const btTransform& pose = b.body_->getWorldTransform();
    // Undoes the offsets applied in PushBody. The rotation comes first because the position needs
    // it: a body at (2,0,0) with q a quarter turn about y and offset (0,0,1) gives the transform
    // (1,0,0).
    const Quat q = glm::normalize(bt::ToQuat(pose.getRotation()) * glm::inverse(b.offsetRotation_));
    t.SetPositionAndRotation(bt::ToVec3(pose.getOrigin()) - q * b.offsetPosition_, q);
    b.syncedVersion_ = t.version();
}

}  // namespace lf
