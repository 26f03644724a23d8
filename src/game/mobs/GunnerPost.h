#pragma once
#include <optional>

#include "engine/core/MathUtil.h"

namespace lf {

// Whether a gunner still holds the place it was put to shoot from. A gunner
// knocked off it (thrown from its column, or a few steps aside) or one whose
// line of fire cover has stopped for a while would otherwise stand and shoot
// into the cover for ever, and its section could never be cleared: it puts
// its gun away and walks in to kick like any other enemy.
class GunnerPost {
public:
    enum class TypeOrder { Shoot, WalkIn, None };

    // Off its post: this far from it along the ground, or this far below it.
    static constexpr float kOffPostAside = 1.5f;
    static constexpr float kOffPostBelow = 0.5f;
    // Seconds of a blocked line of fire, one reload and a little more: it
    // tries the cover once before it gives up on shooting through it.
    static constexpr float kBlockedSeconds = 4.0f;

    // What a gunner does: a dead one nothing; one off its post or kept behind
    // cover walks in; else it shoots from where it stands.
    static TypeOrder Decide(bool isLive, const Vec3& post, const Vec3& at, float blockedSeconds);

    // Where the gunner is put; placed anew, it starts with a clear line.
    void Place(const Vec3& post);
    bool isPlaced() const { return post_.has_value(); }
    // Counts how long the line of fire has stayed blocked; a clear line
    // starts the count over.
    void Watch(bool isLineBlocked, float seconds);
    float blockedSeconds() const { return blockedSeconds_; }
    TypeOrder Order(bool isLive, const Vec3& at) const;

private:
    std::optional<Vec3> post_;
    float blockedSeconds_ = 0;
};

}  // namespace lf
