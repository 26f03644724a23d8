/*
 * Decides from position and blocked time whether a gunner shoots, walks in or does nothing.
 */
#include "game/mobs/GunnerPost.h"

namespace lf {

GunnerPost::TypeOrder GunnerPost::Decide(bool isLive, const Vec3& post, const Vec3& at, float blockedSeconds) {
    if (!isLive) return TypeOrder::None;
    const float aside = glm::length(Vec3(at.x - post.x, 0, at.z - post.z));
    const float below = post.y - at.y;
    // Being above the post makes below negative, so height gained never counts as off post.
    const bool isOffPost = aside > kOffPostAside || below > kOffPostBelow;
    return isOffPost || blockedSeconds >= kBlockedSeconds ? TypeOrder::WalkIn : TypeOrder::Shoot;
}

void GunnerPost::Place(const Vec3& post) {
    post_ = post;
    blockedSeconds_ = 0;
}

void GunnerPost::Watch(bool isLineBlocked, float seconds) {
    blockedSeconds_ = isLineBlocked ? blockedSeconds_ + seconds : 0;
}

GunnerPost::TypeOrder GunnerPost::Order(bool isLive, const Vec3& at) const {
    // Until Place is called, the gunner's own position stands in for the post.
    return Decide(isLive, post_.value_or(at), at, blockedSeconds_);
}

}  // namespace lf
