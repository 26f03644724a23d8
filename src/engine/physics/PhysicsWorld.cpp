/*
 * Keeps a Bullet world in line with the scene's bodies, colliders and joints. Adding or refreshing
 * a component mostly queues it and sets dirty flags, and Flush later does the building: colliders,
 * then bodies, then joints, then the depth order. Removal takes effect at once, because Bullet
 * holds raw pointers to shapes and bodies the components own. A step flushes, pushes transforms
 * in, runs Bullet, pulls poses out and only then dispatches contacts. Raycast and OverlapSphere
 * flush and push first too, while ObserveRaycast does not.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyBuilder.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/Joint.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PoseSync.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

// The Bullet world keeps raw pointers to the configuration, dispatcher, broadphase and solver.
// These members are declared before world_, so they are built before it and destroyed after it;
// keep that order.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      filter_(std::make_unique<CollisionFilter>()),
      matrixVersion_(LayerCollisionMatrix::version()) {
    // Gravity and the iteration count are copied, so a later settings load does not change them in
    // this world.
    const PhysicsSettings& s = PhysicsSettings::Current();
    world_->setGravity(bt::ToBt(s.gravity));
    world_->getSolverInfo().m_numIterations = s.solverIterations;
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Sleeping and static objects keep their bounds; the world updates a
    // static collider's bounds itself when its transform moves.
    world_->setForceUpdateAllAabbs(false);
}

// Joints go first because their constraints refer to bodies. Each loop walks a copy, since Remove
// erases from the member list. Remove also clears the component's world_, so a component that
// outlives the world holds no dangling pointer.
PhysicsWorld::~PhysicsWorld() {
    contacts_.SetIgnoring(true);
    for (Joint* j : std::vector<Joint*>(joints_)) Remove(*j);
    for (Collider* c : std::vector<Collider*>(colliders_)) Remove(*c);
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) Remove(*b);
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) { return scene.GetSubsystem<PhysicsWorld>(); }

Vec3 PhysicsWorld::gravity() const { return bt::ToVec3(world_->getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    world_->setGravity(bt::ToBt(gravity));
    for (Rigidbody* b : bodies_) {
        // A body that was added but not yet flushed has no Bullet body to update.
        if (!b->body_) continue;
        b->ApplyGravity();
        // A sleeping body would otherwise stay at rest under the new gravity.
        b->body_->activate(true);
    }
}

// ---- registration ----------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& body) {
    // Adding a body twice does nothing; the other Add overloads keep the same rule.
    if (std::find(bodies_.begin(), bodies_.end(), &body) != bodies_.end()) return;
    body.world_ = this;
    body.isShapeDirty_ = true;
    bodies_.push_back(&body);
    // Colliders below may have belonged to a body higher up, or been static.
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>()) {
        // Colliders that have not joined this world yet are skipped, as they queue themselves in
        // their own Add.
        if (c->world_ == this) dirtyColliders_.emplace_back(c);
    }
    isDirty_ = isOrderDirty_ = true;
}

// Returns the body's colliders to the queue, so the next Flush gives them to a body higher up or
// makes them static. By then world_ is null, which makes FindBodyFor pass this body over.
void PhysicsWorld::Remove(Rigidbody& body) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &body);
    if (it == bodies_.end()) return;
    UnbuildJointsOf(body);
    RemoveBody(body);
    // A copy is needed because DetachCollider erases from body.colliders_.
    for (Collider* c : std::vector<Collider*>(body.colliders_)) {
        DetachCollider(*c);
        dirtyColliders_.emplace_back(c);
    }
    // Triggers riding on the body are not in its colliders_ list; they have their own objects and
    // are found through body_.
    for (Collider* c : std::vector<Collider*>(ownObjectColliders_)) {
        if (c->body_ != &body) continue;
        DetachCollider(*c);
        dirtyColliders_.emplace_back(c);
    }
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &body));
    std::erase(bodiesWithChildColliders_, &body);
    std::erase(awakeBodies_, &body);
    body.colliders_.clear();
    // The Bullet body goes before the compound shape it may point to.
    body.body_.reset();
    body.compound_.reset();
    body.velocity_ = body.angularVelocity_ = Vec3(0);
    body.world_ = nullptr;
    isDirty_ = true;
}

// A body outside the world needs nothing here, as its pairs are filtered when it is inserted.
// isInWorld_ stays true because the body goes straight back in.
void PhysicsWorld::Reinsert(Rigidbody& body) {
    if (!body.isInWorld_) return;
    world_->removeRigidBody(body.body_.get());
    world_->addRigidBody(body.body_.get());
    WakeChanged(body);
}

void PhysicsWorld::WakeChanged(Rigidbody& body) {
    // A dynamic body that changed (shape, layer, kinematic switch, the layer
    // matrix) wakes: asleep, it would look for no contacts, so it would end
    // the ones it has and never fall through what it may now pass.
    if (!body.body_->isStaticOrKinematicObject()) body.body_->activate(true);
}

void PhysicsWorld::Add(Collider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
    collider.world_ = this;
    colliders_.push_back(&collider);
    dirtyColliders_.emplace_back(&collider);
    isDirty_ = true;
}

// The order matters: the collider leaves Bullet while its shape still exists, and the shape is
// freed after that. Queued entries are dropped too, so a pending Flush does not build it again.
void PhysicsWorld::Remove(Collider& collider) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
    if (it == colliders_.end()) return;
    DetachCollider(collider);
    contacts_.Forget(collider);
    colliders_.erase(it);
    std::erase_if(dirtyColliders_, [&](const Ref<Collider>& r) { return r.get() == &collider; });
    collider.shape_.reset();
    collider.world_ = nullptr;
}

// The collider leaves Bullet at once and returns in the next Flush. Until then ObserveRaycast,
// which does not flush, cannot hit it.
void PhysicsWorld::Refresh(Collider& collider) {
    DetachCollider(collider);
    dirtyColliders_.emplace_back(&collider);
    isDirty_ = true;
}

void PhysicsWorld::Add(Joint& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) != joints_.end()) return;
    joint.world_ = this;
    joints_.push_back(&joint);
    isDirty_ = areJointsDirty_ = true;
}

void PhysicsWorld::Remove(Joint& joint) {
    auto it = std::find(joints_.begin(), joints_.end(), &joint);
    if (it == joints_.end()) return;
    joint.Unbuild();
    joints_.erase(it);
    joint.world_ = nullptr;
}

// The old constraint is dropped now, and BuildJoints makes a new one in the next Flush.
void PhysicsWorld::Refresh(Joint& joint) {
    joint.Unbuild();
    isDirty_ = areJointsDirty_ = true;
}

// ---- building ----------------------------------------------------------------

void PhysicsWorld::Flush() {
    // Checked before the isDirty_ return, because a matrix change does not set that flag on the
    // world.
    if (LayerCollisionMatrix::version() != matrixVersion_) {
        matrixVersion_ = LayerCollisionMatrix::version();
        ReinsertAll();
    }
    if (!isDirty_) return;
    // Cleared before the work starts, so that a change made while building marks the world for
    // another Flush.
    isDirty_ = false;
    // The list is moved out so that colliders queued during the loop land in a fresh list and do
    // not disturb the iteration. A collider listed twice is harmless: the second pass detaches it
    // and resolves it again.
    auto dirty = std::move(dirtyColliders_);
    dirtyColliders_.clear();
    for (const Ref<Collider>& r : dirty) {
        if (Collider* c = r.get()) ResolveCollider(*c);
    }
    for (Rigidbody* b : bodies_) {
        // Runs after the colliders, because resolving them is what fills a body's parts and marks
        // its shape dirty. Joints follow, since they connect finished bodies.
        if (b->isShapeDirty_) BuildBody(*b);
    }
    if (areJointsDirty_) BuildJoints();
    if (isOrderDirty_) SortBodies();
}

// Starts at the collider's own object and climbs to the root, so the nearest body wins: with
// bodies on both an arm and the torso above it, a collider on the hand joins the arm. A body not
// registered here is passed over.
Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (const GameObject* g = &collider.gameObject(); g; g = g->ParentObject()) {
        for (const auto& c : g->components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            if (body && body->world_ == this) return body;
        }
    }
    return nullptr;
}

// Solid colliders under a body become parts of that body's shape. Triggers, and colliders with no
// body above them, get a Bullet object of their own.
void PhysicsWorld::ResolveCollider(Collider& collider) {
    if (collider.world_ != this) return;
    DetachCollider(collider);
    Rigidbody* body = FindBodyFor(collider);
    collider.shape_ = collider.CreateShape(collider.WorldScale(), body != nullptr);
    collider.body_ = body;
    collider.syncedVersion_ = collider.transform().version();
    if (body && !collider.isTrigger_) {
        // The body leaves the world before its parts change; BuildBody puts it back later in the
        // same Flush.
        RemoveBody(*body);
        body->colliders_.push_back(&collider);
        body->isShapeDirty_ = true;
        return;
    }
    CreateOwnObject(collider);
}

// Undoes either outcome of ResolveCollider and does nothing harmful on a collider that has
// neither. A trigger has body_ set but is not among the body's parts, so the body stays as it is.
void PhysicsWorld::DetachCollider(Collider& collider) {
    if (Rigidbody* body = collider.body_) {
        auto& parts = body->colliders_;
        if (std::find(parts.begin(), parts.end(), &collider) != parts.end()) {
            UnbuildJointsOf(*body);
            RemoveBody(*body);
            std::erase(parts, &collider);
            // Done last, so the body stops pointing at a shape the departing collider may free.
            ParkBody(*body);
        }
    }
    if (collider.object_) {
        world_->removeCollisionObject(collider.object_.get());
        collider.object_.reset();
        std::erase(ownObjectColliders_, &collider);
    }
    collider.body_ = nullptr;
    collider.childIndex_ = -1;
}

// The owner record sits inside the collider and Bullet keeps its address, so this object must be
// gone before the collider is. The layer is copied into the record, and queries filter on that
// copy.
void PhysicsWorld::CreateOwnObject(Collider& collider) {
    CollisionOwner& o = collider.owner_;
    o.world = this;
    o.body = collider.body_;
    o.collider = &collider;
    o.layerObject = &collider.gameObject();
    o.layer = o.layerObject->layer();
    o.isTrigger = collider.isTrigger_;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.shape_.get());
    object->setUserPointer(&o);
    object->setWorldTransform(PoseSync::ColliderPose(collider));
    object->setFriction(PhysicsSettings::Current().friction);
    // The flag lets Bullet find contacts with a trigger without pushing anything apart.
    int flags = collider.isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (collider.body_) {
        // A trigger riding on a body: moved by the world every step.
        object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        // Bullet skips the bounds of sleeping objects because forced updates are off, so a static
        // collider costs no refresh each step.
        object->forceActivationState(ISLAND_SLEEPING);
    }
    world_->addCollisionObject(object.get());
    collider.object_ = std::move(object);
    ownObjectColliders_.push_back(&collider);
}

// Also serves for rebuilding. The velocities are read from the old Bullet body before Build runs,
// since they would otherwise be lost with it. Insertion comes after the shape and state are set,
// because Bullet picks its default collision group from the body's static or kinematic flags.
void PhysicsWorld::BuildBody(Rigidbody& body) {
    UnbuildJointsOf(body);
    RemoveBody(body);
    if (body.body_) {
        body.velocity_ = bt::ToVec3(body.body_->getLinearVelocity());
        body.angularVelocity_ = bt::ToVec3(body.body_->getAngularVelocity());
    }
    BodyBuilder::Build(body);
    body.ApplyState(step_);
    body.depth_ = PoseSync::DepthOf(body.transform());
    NoteChildColliders(body);
    InsertBody(body);
    body.isShapeDirty_ = false;
    areJointsDirty_ = isOrderDirty_ = true;
}

void PhysicsWorld::NoteChildColliders(Rigidbody& body) {
    // Erased first, so a body is listed at most once and drops out when its last child collider is
    // gone.
    std::erase(bodiesWithChildColliders_, &body);
    const bool hasChild = std::any_of(body.colliders_.begin(), body.colliders_.end(),
                                      [&](const Collider* c) { return &c->gameObject() != &body.gameObject(); });
    if (hasChild) bodiesWithChildColliders_.push_back(&body);
}

void PhysicsWorld::ParkBody(Rigidbody& body) {
    // Out of the world until the next build, on a shape of its own: the
    // collider that left may free its shape before then.
    body.isShapeDirty_ = isDirty_ = true;
    if (!body.body_) return;
    if (!body.emptyShape_) body.emptyShape_ = std::make_unique<btEmptyShape>();
    body.body_->setCollisionShape(body.emptyShape_.get());
    // Freed only now that the Bullet body points at the empty shape.
    body.compound_.reset();
}

void PhysicsWorld::InsertBody(Rigidbody& body) {
    if (body.isInWorld_ || !body.body_) return;
    world_->addRigidBody(body.body_.get());
    body.isInWorld_ = true;
    WakeChanged(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (!body.isInWorld_) return;
    world_->removeRigidBody(body.body_.get());
    body.isInWorld_ = false;
}

// Marks the joints dirty, so each one taken apart here is built again once its body is back.
void PhysicsWorld::UnbuildJointsOf(const Rigidbody& body) {
    for (Joint* j : joints_) {
        if (!j->IsBuiltOn(body)) continue;
        j->Unbuild();
        areJointsDirty_ = isDirty_ = true;
    }
}

void PhysicsWorld::BuildJoints() {
    areJointsDirty_ = false;
    for (Joint* j : joints_) {
        // Joints that are still acting are left alone. One that is not acting after Build is tried
        // again only when something sets the flag anew.
        if (!j->isActing()) j->Build();
    }
}

void PhysicsWorld::ReinsertAll() {
    for (Rigidbody* b : bodies_) Reinsert(*b);
    for (Collider* c : ownObjectColliders_) Reinsert(*c->object_);
}

void PhysicsWorld::Reinsert(btCollisionObject& object) {
    const int state = object.getActivationState();
    world_->removeCollisionObject(&object);
    world_->addCollisionObject(&object);
    // Puts back the saved state, so static colliders stay asleep and riding triggers stay active.
    // It is forced because setActivationState would not override DISABLE_DEACTIVATION.
    object.forceActivationState(state);
}

// Depths are measured again for every body, as one may have moved in the hierarchy. The sort is
// stable, so bodies of equal depth keep their order: depths 2, 0, 1, 0 become 0, 0, 1, 2 with the
// two zeros as they were.
void PhysicsWorld::SortBodies() {
    isOrderDirty_ = false;
    for (Rigidbody* b : bodies_) b->depth_ = PoseSync::DepthOf(b->transform());
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
}

// ---- stepping ----------------------------------------------------------------

void PhysicsWorld::SetStep(float step) {
    if (step == step_) return;
    step_ = step;
    // Drag is per second of game time; Bullet's damping is per step.
    for (Rigidbody* b : bodies_) {
        if (b->body_) b->ApplyDamping(step);
    }
}

void PhysicsWorld::SyncTransforms() {
    // Pending components must be built first, so that Push has Bullet objects to move.
    Flush();
    PoseSync::Push(*this);
}

void PhysicsWorld::PhysicsStep(float step) {
    // Also turns away NaN, which a test for step <= 0 would let through.
    if (!(step > 0)) return;
    SetStep(step);
    SyncTransforms();
    // With zero substeps Bullet advances once by exactly the given time, without splitting or
    // interpolating it.
    world_->stepSimulation(step, 0);
    PoseSync::Pull(*this);
    rest_.Update(awakeBodies_, step);
    // Comes last, so handlers see the new poses and may add or remove components without
    // disturbing a running Bullet step.
    ContactDispatcher::Dispatch(contacts_.TakeEvents());
}

// ---- queries -----------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, bool hitTriggers) {
    SyncTransforms();
    return PhysicsQueries::Raycast(*world_, origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

// Moved transforms and components still waiting for a Flush are not seen, and the call itself
// changes nothing in the world.
bool PhysicsWorld::ObserveRaycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                                  uint32_t layerMask, bool hitTriggers) {
    return PhysicsQueries::Raycast(*world_, origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) {
    SyncTransforms();
    return PhysicsQueries::OverlapSphere(*world_, center, radius, layerMask, hitTriggers);
}

}  // namespace lf
