/*
 * Judges awake bodies by island, then damps or stops them. Update's first pass advances each
 * body's State and lets it clear its island's flags; the second acts on what is left. The passes
 * must stay apart, because a later body can still veto the sleep of an earlier one.
 */
#include "engine/physics/RestDetector.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

namespace {

void Restart(RestDetector::State& s, const btTransform& t) {
    s.anchor = bt::ToVec3(t.getOrigin());
    // Row i / 3, column i % 3: entry 5 is row 1, column 2.
    for (int i = 0; i < 9; ++i) s.anchorBasis[i] = t.getBasis()[i / 3][i % 3];
    s.seconds = 0;
    s.slowSeconds = 0;
}

// Whether the body stayed near its anchor long enough (moving the anchor
// when it left), and counts how long it has been slow.
bool Rest(RestDetector::State& s, const btRigidBody& body, float step, uint64_t steps) {
    // A last awake step of 7 is continuous at step 8 but shows a gap at step 9. kNotAwake has its
    // own test because adding 1 would wrap it to 0.
    const bool hasWoken = s.awakeStep == RestDetector::kNotAwake || s.awakeStep + 1 != steps;
    s.awakeStep = steps;
    const btTransform& t = body.getCenterOfMassTransform();
    if (hasWoken) {
        Restart(s, t);
        return false;
    }
    const bool isSlow = body.getLinearVelocity().length2() < RestDetector::kSettleSpeed * RestDetector::kSettleSpeed &&
                        body.getAngularVelocity().length2() < RestDetector::kSettleTurn * RestDetector::kSettleTurn;
    s.slowSeconds = isSlow ? s.slowSeconds + step : 0;
    // The turn since the anchor, from the trace of the rotation between
    // (1 + 2 cos(angle)), which is the sum of the two bases' products term by term.
    float trace = 0;
    // No turn gives 3, a quarter turn 1; the limit kMinTrace is 2.9951.
    for (int i = 0; i < 9; ++i) trace += s.anchorBasis[i] * t.getBasis()[i / 3][i % 3];
    const float distance2 = glm::dot(bt::ToVec3(t.getOrigin()) - s.anchor, bt::ToVec3(t.getOrigin()) - s.anchor);
    if (distance2 > RestDetector::kDistance * RestDetector::kDistance || trace < RestDetector::kMinTrace) {
        // Leaving the anchor restarts the rest clock but not the slow count, so a body that creeps
        // along can still be damped.
        const float slow = s.slowSeconds;
        Restart(s, t);
        s.slowSeconds = slow;
        return false;
    }
    s.seconds += step;
    return s.seconds >= RestDetector::kSeconds;
}

}  // namespace

uint8_t* RestDetector::IslandOf(const btRigidBody& body) {
    const int tag = body.getIslandTag();
    if (tag < 0) return nullptr;
    // New entries start with both flags set, as in Update's fill. Growing may move the storage, so
    // a returned pointer holds only until the next call.
    if (static_cast<size_t>(tag) >= islands_.size()) islands_.resize(static_cast<size_t>(tag) + 1, kAtRest | kSlow);
    return &islands_[static_cast<size_t>(tag)];
}

void RestDetector::Update(const std::vector<Rigidbody*>& awake, float step) {
    // Counted even when nothing is awake, or Rest would miss the gap in a body's awake steps.
    ++steps_;
    if (awake.empty()) return;
    std::fill(islands_.begin(), islands_.end(), kAtRest | kSlow);
    for (Rigidbody* b : awake) {
        btRigidBody& body = *b->body_;
        const bool isAtRest = Rest(b->rest_, body, step, steps_);
        uint8_t* island = IslandOf(body);
        if (!island) continue;
        if (!isAtRest) *island &= static_cast<uint8_t>(~kAtRest);
        if (b->rest_.slowSeconds < kSettleDelay) *island &= static_cast<uint8_t>(~kSlow);
    }
    for (Rigidbody* b : awake) {
        btRigidBody& body = *b->body_;
        const uint8_t* island = IslandOf(body);
        if (!island) continue;
        if (*island & kAtRest) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setActivationState(ISLAND_SLEEPING);
            // Without this, a body woken right in the next step would look continuously awake and
            // keep its old rest time.
            b->rest_.awakeStep = kNotAwake;
        } else if (*island & kSlow) {
            // Keeps 0.7 of the velocity each step: 0.4 becomes 0.28, then 0.196.
            body.setLinearVelocity(body.getLinearVelocity() * (1 - kSettleDamping));
            body.setAngularVelocity(body.getAngularVelocity() * (1 - kSettleDamping));
        }
    }
}

}  // namespace lf
