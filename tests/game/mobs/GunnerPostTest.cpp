/*
 * Checks when a gunner keeps shooting from its post and when it walks in. The first test gives
 * Decide one row per situation, with all state passed in. The second drives a single GunnerPost
 * through Place, Watch and Order, and the blocked time gathered by Watch carries over, so its
 * steps depend on their order.
 */
#include <gtest/gtest.h>

#include "game/mobs/GunnerPost.h"

namespace lf::test {
namespace {

using TypeOrder = GunnerPost::TypeOrder;

// A gunner put on a column 1.8 up at (0, 1.8, 0).
TEST(GunnerPostTest, AGunnerShootsFromItsPostAndWalksInOnceOffItOrKeptBehindCover) {
    const Vec3 post(0, 1.8f, 0);
    struct Case {
        const char* what;
        bool isLive;
        Vec3 at;
        float blockedSeconds;
        TypeOrder order;
    };
    // Sideways, 1.28 away (1.0 and 0.8) still shoots while 2 does not. Height counts downwards
    // only: 1.8 below the post walks in though just 0.5 aside, while 1.7 above it still shoots.
    const Case cases[] = {
        {"standing where it was put", true, post, 0, TypeOrder::Shoot},
        {"got up a step from where it fell", true, {1.0f, 1.8f, 0.8f}, 0, TypeOrder::Shoot},
        {"shot into cover for a moment", true, post, 3.9f, TypeOrder::Shoot},
        {"thrown from its column", true, {0.3f, 0, -0.4f}, 0, TypeOrder::WalkIn},
        {"knocked a few steps aside", true, {2, 1.8f, 0}, 0, TypeOrder::WalkIn},
        {"kept behind cover", true, post, GunnerPost::kBlockedSeconds, TypeOrder::WalkIn},
        {"lifted above its post", true, {0, 3.5f, 0}, 0, TypeOrder::Shoot},
        {"dead at its post", false, post, 0, TypeOrder::None},
        {"dead off its post", false, {0, 0, 3}, 9, TypeOrder::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GunnerPost::Decide(c.isLive, post, c.at, c.blockedSeconds), c.order) << c.what;
    }
}

TEST(GunnerPostTest, OnlyALineBlockedWithoutABreakCountsTowardsGivingUpThePost) {
    GunnerPost post;
    EXPECT_FALSE(post.isPlaced());
    EXPECT_EQ(post.Order(true, {5, 0, 5}), TypeOrder::Shoot) << "unplaced, it holds wherever it stands";
    post.Place({0, 0, 0});
    for (int i = 0; i < 150; ++i) post.Watch(true, 0.02f);
    post.Watch(false, 0.02f);
    EXPECT_FLOAT_EQ(post.blockedSeconds(), 0) << "a clear shot starts the count over";
    // 199 steps of 0.02 make 3.98 s and the next 0.03 makes 4.01 s, so rounding in the sum cannot
    // decide either check.
    for (int i = 0; i < 199; ++i) post.Watch(true, 0.02f);
    EXPECT_EQ(post.Order(true, {0, 0, 0}), TypeOrder::Shoot);
    post.Watch(true, 0.03f);
    EXPECT_EQ(post.Order(true, {0, 0, 0}), TypeOrder::WalkIn);
    post.Place({2, 0, 0});
    EXPECT_EQ(post.Order(true, {2, 0, 0}), TypeOrder::Shoot) << "placed anew, with a clear line";
    EXPECT_EQ(post.Order(true, {0, 0, 0}), TypeOrder::WalkIn) << "off the new post";
}

}  // namespace
}  // namespace lf::test
