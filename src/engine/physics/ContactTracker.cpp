/*
 * Turns Bullet's per-manifold callbacks into at most one begin or end event per collider pair for
 * each TakeEvents call. The process-wide callbacks reach the right tracker through the owners'
 * shared world; a start or an end edits the pair's list of manifolds and queues its key.
 * TakeEvents then compares whether the pair has manifolds now with what was last reported, and
 * emits an event only when the two differ. manifoldPairs_ leads from a manifold back to its pair,
 * so both maps have to change together.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionOwner.h"
#include "engine/physics/PhysicsWorld.h"

namespace lf {

namespace {

// Bullet's manifold callbacks are process-wide; they are set while any
// tracker lives and find their world through the objects' owners. Objects
// without an owner (query shapes, plain Bullet worlds) are not followed.
int liveTrackers = 0;

// Two owners outside any world would compare equal, hence the separate null test. The
// out-parameters are written even when the result is false.
bool OwnersOf(const btPersistentManifold* m, CollisionOwner*& o0, CollisionOwner*& o1) {
    o0 = CollisionOwner::Of(m->getBody0());
    o1 = CollisionOwner::Of(m->getBody1());
    return o0 && o1 && o0->world && o0->world == o1->world;
}

void ManifoldStarted(btPersistentManifold* const& manifold) {
    CollisionOwner* o0 = nullptr;
    CollisionOwner* o1 = nullptr;
    if (OwnersOf(manifold, o0, o1)) o0->world->contacts().OnStarted(*manifold, *o0, *o1);
}

void ManifoldEnded(btPersistentManifold* const& manifold) {
    CollisionOwner* o0 = nullptr;
    CollisionOwner* o1 = nullptr;
    if (OwnersOf(manifold, o0, o1)) o0->world->contacts().OnEnded(*manifold);
}

}  // namespace

ContactTracker::ContactTracker() {
    if (liveTrackers++ > 0) return;
    gContactStartedCallback = &ManifoldStarted;
    gContactEndedCallback = &ManifoldEnded;
}

ContactTracker::~ContactTracker() {
    // With two trackers alive, the first to go leaves the count at 1 and the callbacks set; the
    // second clears them.
    if (--liveTrackers > 0) return;
    gContactStartedCallback = nullptr;
    gContactEndedCallback = nullptr;
}

// Expects the collider with the smaller index as `a`, as OnStarted sorts them: indices 3 and 7
// give (3 << 32) | 7 whichever body Bullet lists first.
uint64_t ContactTracker::KeyOf(const Collider& a, const Collider& b) {
    return (static_cast<uint64_t>(a.id().index) << 32) | b.id().index;
}

void ContactTracker::MarkDirty(uint64_t key) { dirty_.push_back(key); }

void ContactTracker::OnStarted(btPersistentManifold& manifold, const CollisionOwner& owner0,
                               const CollisionOwner& owner1) {
    // A manifold that is already followed must not enter its pair's list twice, and point 0 is
    // read below, so one point has to exist.
    if (isIgnoring_ || manifold.getNumContacts() == 0 || manifoldPairs_.count(&manifold)) return;
    const btManifoldPoint& first = manifold.getContactPoint(0);
    Collider* c0 = owner0.ColliderAt(first.m_index0);
    Collider* c1 = owner1.ColliderAt(first.m_index1);
    if (!c0 || !c1 || c0 == c1) return;
    const bool isSwapped = c1->id().index < c0->id().index;
    Collider& a = isSwapped ? *c1 : *c0;
    Collider& b = isSwapped ? *c0 : *c1;
    const uint64_t key = KeyOf(a, b);
    Pair& pair = pairs_[key];
    // A null rawA marks an entry that operator[] has just made; further manifolds of the same pair
    // keep its sides and trigger flag.
    if (!pair.rawA) {
        pair.a = &a;
        pair.b = &b;
        pair.rawA = &a;
        pair.rawB = &b;
        pair.isTrigger = owner0.isTrigger || owner1.isTrigger;
    }
    // Later manifolds of a touching pair leave the speed alone. With c0 at 5 and c1 at 2 along x,
    // a swapped pair stores 2 - 5 = -3, which is a's minus b's.
    if (pair.manifolds.empty()) {
        // Taken before the solver acts: the speed of the impact.
        const Vec3 v0 = owner0.Velocity();
        const Vec3 v1 = owner1.Velocity();
        pair.relativeVelocity = isSwapped ? v1 - v0 : v0 - v1;
    }
    pair.manifolds.push_back({&manifold, isSwapped});
    manifoldPairs_[&manifold] = key;
    MarkDirty(key);
}

void ContactTracker::OnEnded(btPersistentManifold& manifold) {
    if (isIgnoring_) return;
    auto it = manifoldPairs_.find(&manifold);
    if (it == manifoldPairs_.end()) return;
    const uint64_t key = it->second;
    manifoldPairs_.erase(it);
    // The pair stays even when its last manifold goes: TakeEvents has to report the end, or finds
    // no change if a new manifold starts first.
    auto pit = pairs_.find(key);
    if (pit == pairs_.end()) return;
    std::erase_if(pit->second.manifolds, [&](const ManifoldSide& s) { return s.manifold == &manifold; });
    MarkDirty(key);
}

void ContactTracker::Forget(const Collider& collider) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const Pair& p = it->second;
        if (p.rawA != &collider && p.rawB != &collider) {
            ++it;
            continue;
        }
        // A leftover entry would make OnStarted skip a later manifold at the same address. Keys
        // still queued do no harm, as TakeEvents passes over those without a pair.
        for (const ManifoldSide& s : p.manifolds) manifoldPairs_.erase(s.manifold);
        it = pairs_.erase(it);
    }
}

std::vector<ContactPoint> ContactTracker::PointsOf(const Pair& pair) {
    std::vector<ContactPoint> points;
    for (const ManifoldSide& side : pair.manifolds) {
        const btPersistentManifold& m = *side.manifold;
        for (int i = 0; i < m.getNumContacts(); ++i) {
            const btManifoldPoint& p = m.getContactPoint(i);
            // Bullet's normal points from the manifold's second body to its first.
            const Vec3 normal = bt::ToVec3(p.m_normalWorldOnB);
            // The contact has a point on each surface; the event carries the one halfway between.
            const Vec3 mid = (bt::ToVec3(p.getPositionWorldOnA()) + bt::ToVec3(p.getPositionWorldOnB())) * 0.5f;
            points.push_back({mid, side.isSwapped ? -normal : normal, p.getDistance()});
        }
    }
    return points;
}

std::vector<ContactEvent> ContactTracker::TakeEvents() {
    std::vector<ContactEvent> events;
    const std::vector<uint64_t> dirty = std::move(dirty_);
    dirty_.clear();
    for (uint64_t key : dirty) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        const bool isTouching = !p.manifolds.empty();
        // A reported pair that ended and began again is queued twice but still matches isReported,
        // so it yields nothing. Neither does one that began and ended between two calls.
        if (isTouching != p.isReported) {
            ContactEvent e;
            e.a = p.a;
            e.b = p.b;
            e.relativeVelocity = p.relativeVelocity;
            if (isTouching) e.points = PointsOf(p);
            e.isEnter = isTouching;
            e.isTrigger = p.isTrigger;
            events.push_back(std::move(e));
            p.isReported = isTouching;
        }
        // Comes last because `p` refers into the erased entry.
        if (!isTouching) pairs_.erase(it);
    }
    return events;
}

size_t ContactTracker::touchingCount() const {
    // Counts by the last report, so a change since the last TakeEvents does not show yet.
    return static_cast<size_t>(
        std::count_if(pairs_.begin(), pairs_.end(), [](const auto& kv) { return kv.second.isReported; }));
}

}  // namespace lf
