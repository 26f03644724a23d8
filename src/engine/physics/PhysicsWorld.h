#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RestDetector.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace lf {

class Collider;
class CollisionFilter;
class Joint;
class RaycastHit;
class Rigidbody;
class Scene;

// The scene's physics: one Bullet world stepped once per fixed step. Physics
// components register themselves when enabled and leave when disabled or
// destroyed; new ones are built into the world at the start of the next step
// or query, so a template's whole tree is in place before its bodies are made.
class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Find(const Scene& scene);

    // Syncs moved transforms into the world, runs one Bullet step of exactly
    // `step` seconds, writes the bodies' poses back and hands the contacts
    // that began and ended to the components.
    void PhysicsStep(float step) override;

    Vec3 gravity() const;
    void SetGravity(const Vec3& gravity);
    // Builds what is pending and moves bodies and colliders to their
    // transforms, as the start of a step does. Queries call it first.
    void SyncTransforms();

    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                 bool hitTriggers);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, bool hitTriggers);
    // A ray against the world as the last step left it, without syncing first.
    bool ObserveRaycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                        uint32_t layerMask, bool hitTriggers);

    size_t bodyCount() const { return bodies_.size(); }
    size_t touchingPairCount() const { return contacts_.touchingCount(); }
    float stepSeconds() const { return step_; }
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    ContactTracker& contacts() { return contacts_; }

    // Registration, called by the physics components.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // Takes the body out of Bullet and back so that its pairs are filtered
    // anew (kinematic switch, layer change).
    void Reinsert(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Refresh(Collider& collider);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    void Refresh(Joint& joint);

private:
    void Flush();
    void ResolveCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    void CreateOwnObject(Collider& collider);
    void BuildBody(Rigidbody& body);
    void NoteChildColliders(Rigidbody& body);
    void ParkBody(Rigidbody& body);
    void InsertBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void WakeChanged(Rigidbody& body);
    void UnbuildJointsOf(const Rigidbody& body);
    void BuildJoints();
    void ReinsertAll();
    void Reinsert(btCollisionObject& object);
    Rigidbody* FindBodyFor(const Collider& collider) const;
    void SetStep(float step);
    void SortBodies();

    friend class PoseSync;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<CollisionFilter> filter_;
    ContactTracker contacts_;
    RestDetector rest_;

    std::vector<Rigidbody*> bodies_;           // parents before children once sorted
    std::vector<Rigidbody*> awakeBodies_;     // dynamic bodies awake after the last step, in order
    std::vector<Rigidbody*> bodiesWithChildColliders_;  // a part of the shape lies on an object below the body's
    std::vector<Collider*> colliders_;
    std::vector<Collider*> ownObjectColliders_;  // static colliders and triggers
    std::vector<Joint*> joints_;
    std::vector<Ref<Collider>> dirtyColliders_;
    uint64_t matrixVersion_ = 0;
    uint64_t layerChanges_ = 0;  // GameObject::layerChanges() when layers were last compared
    float step_ = 0.02f;
    bool isDirty_ = false;
    bool isOrderDirty_ = false;
    bool areJointsDirty_ = false;
};

}  // namespace lf
