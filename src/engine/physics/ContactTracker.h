#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactEvent.h"

class btPersistentManifold;

namespace lf {

class Collider;
class CollisionOwner;

// Follows which pairs of colliders touch, from Bullet's manifold callbacks
// (a manifold gains its first point, or loses its last). A pair touches while
// any of its manifolds holds a point. Only the net change over a step becomes
// an event, so a body taken out of the world and put back between two steps
// (a kinematic switch, a shape rebuild) neither ends nor begins its contacts.
class ContactTracker {
public:
    ContactTracker();
    ~ContactTracker();
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    void OnStarted(btPersistentManifold& manifold, const CollisionOwner& owner0, const CollisionOwner& owner1);
    void OnEnded(btPersistentManifold& manifold);
    // The collider leaves the world: its pairs end without events, as its
    // partners cannot be told about a collider that is gone.
    void Forget(const Collider& collider);
    // The begun and ended pairs since the last call, in the order Bullet saw them.
    std::vector<ContactEvent> TakeEvents();
    // Pairs now touching.
    size_t touchingCount() const;
    // While the world tears down, callbacks are ignored.
    void SetIgnoring(bool isIgnoring) { isIgnoring_ = isIgnoring; }

private:
    struct ManifoldSide {
        btPersistentManifold* manifold;
        bool isSwapped;  // the manifold's first body is the pair's `b`
    };
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        const Collider* rawA = nullptr;
        const Collider* rawB = nullptr;
        std::vector<ManifoldSide> manifolds;
        Vec3 relativeVelocity{0, 0, 0};
        bool isReported = false;  // the last event said it touches
        bool isTrigger = false;
    };
    static uint64_t KeyOf(const Collider& a, const Collider& b);
    static std::vector<ContactPoint> PointsOf(const Pair& pair);
    void MarkDirty(uint64_t key);

    std::unordered_map<uint64_t, Pair> pairs_;
    std::unordered_map<const btPersistentManifold*, uint64_t> manifoldPairs_;
    std::vector<uint64_t> dirty_;
    bool isIgnoring_ = false;
};

}  // namespace lf
