#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

class btRigidBody;

namespace lf {

class Rigidbody;

// Settles and puts to sleep groups of bodies that have come to rest but keep
// jittering. A ragdoll lying on the ground twitches against its joint limits
// at up to a few rad/s, above the sleeping thresholds, so Bullet's own test
// (every body of the group slow for 2 s) rarely passes and a lying body costs
// as much as a falling one. Two stages, each over a Bullet island (bodies
// joined by joints or touching; what touches only the static world stays
// apart):
// - settling: once every body of an island has moved slower than
//   `kSettleSpeed` and turned slower than `kSettleTurn` for `kSettleDelay`,
//   their velocities lose `kSettleDamping` of themselves each step, which
//   drains the jitter the joints keep feeding (a body that is really going
//   somewhere, falling or thrown, is faster than that);
// - sleeping: a body whose centre of mass has stayed within `kDistance` and
//   whose turn within `kAngle` of where they were for `kSeconds` is at rest;
//   once every body of an island is at rest, or asleep, the island sleeps.
// Sleeping bodies wake as Bullet wakes them (a touch by a moving body), on
// any force, velocity or move given to them, on a joint made to them and on
// Rigidbody::WakeUp; a woken body starts both stages over.
class RestDetector {
public:
    static constexpr float kDistance = 0.02f;  // metres
    static constexpr float kAngle = 0.07f;     // radians, about 4 degrees
    static constexpr float kSeconds = 0.5f;
    static constexpr float kSettleSpeed = 0.5f;    // metres per second
    static constexpr float kSettleTurn = 4.0f;     // radians per second
    static constexpr float kSettleDelay = 0.5f;    // seconds
    static constexpr float kSettleDamping = 0.3f;  // share of the velocity taken each step

    // 1 + 2 cos(kAngle): a turn's rotation has a smaller trace the further it turns.
    static constexpr float kMinTrace = 1 + 2 * 0.99755f;

    static constexpr uint64_t kNotAwake = UINT64_MAX;

    // What a body remembers between steps.
    struct State {
        uint64_t awakeStep = kNotAwake;  // the last step it was awake after; a fresh body starts its rest where it is
        Vec3 anchor{0};
        float anchorBasis[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // rows of the rotation
        float seconds = 0;      // near the anchor
        float slowSeconds = 0;  // below the settling speeds
    };

    // After each Bullet step of `step` seconds, over the dynamic bodies of
    // the world that are awake, in the world's order. Sleeping bodies are
    // not looked at: a body awake after a step it was not awake after the
    // step before has woken.
    void Update(const std::vector<Rigidbody*>& awake, float step);

private:

    enum : uint8_t { kAtRest = 1, kSlow = 2 };
    uint8_t* IslandOf(const btRigidBody& body);

    std::vector<uint8_t> islands_;  // by Bullet island tag, kept between steps to save allocating
    uint64_t steps_ = 0;
};

}  // namespace lf
