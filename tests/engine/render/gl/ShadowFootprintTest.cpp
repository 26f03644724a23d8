/*
 * Checks the screen area that shadows on a floor can touch, and how the viewport is split so that
 * only this area needs shadow samples. Casters are projected along the light onto the floor and
 * then through the camera to a rectangle in clip space, from -1 to 1. That rectangle becomes
 * pixels, and the rest of the viewport is cut into plain rectangles. An absent result and an empty
 * one differ: absent means the shadow has no usable bounds and the whole floor must sample, empty
 * means no shadow falls in view.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/render/gl/ShadowFootprint.h"

namespace lf::test {
namespace {

// A camera 6 up and 10 back, looking at the origin over a wide ground.
const Mat4 kView = glm::perspective(glm::radians(60.0f), 16.0f / 9, 0.3f, 200.0f) *
                   glm::lookAt(Vec3(0, 6, -10), Vec3(0, 0, 0), Vec3(0, 1, 0));
// Half extents again: the floor is 80 by 80 with no thickness, at height 0.
const Bounds kGround{{0, 0, 0}, {40, 0, 40}};
const Bounds kPost{{0, 1, 0}, {0.25f, 1, 0.25f}};  // two high, standing on the ground

// Projects the point through kView and tests it against the rectangle, edges included. It suits
// only points in front of the camera, since a negative w would mirror them.
bool Holds(const ShadowFootprint::Rect& r, const Vec3& world) {
    const Vec4 clip = kView * Vec4(world, 1);
    const float x = clip.x / clip.w;
    const float y = clip.y / clip.w;
    return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
}

TEST(ShadowFootprintTest, HoldsTheWholeShadowOnTheFloorAndLittleElse) {
    const struct {
        const char* name;
        Vec3 light;
        Vec3 shadowTip;  // the far end of the post's shadow on the ground
    } cases[] = {
        {"sun overhead", {0, -1, 0}, {0.25f, 0, 0.25f}},
        {"sun low on the left", {1, -1, 0}, {2.25f, 0, 0}},
        {"sun behind the camera", {0, -1, 2}, {0, 0, 4.25f}},
    };
    // The post's top is at y = 2, so its shadow shifts by twice the sideways part of a light that
    // falls 1. For {1, -1, 0} the edge at 0.25 lands at 2.25, and for {0, -1, 2} it shifts 4, to z
    // = 4.25.
    for (const auto& c : cases) {
        const auto rect = ShadowFootprint::OnFloor(kGround, {kPost}, c.light, kView, 0.1f);
        ASSERT_TRUE(rect) << c.name;
        EXPECT_TRUE(Holds(*rect, c.shadowTip)) << c.name;
        EXPECT_TRUE(Holds(*rect, {-0.25f, 0, -0.25f})) << c.name << ": the foot of the post";
        // The screen measures 2 by 2 in clip space, an area of 4, so 0.5 is an eighth of it.
        EXPECT_LT((rect->x1 - rect->x0) * (rect->y1 - rect->y0), 0.5f) << c.name << ": an eighth of the screen at most";
        EXPECT_FALSE(Holds(*rect, {8, 0, 8})) << c.name;
    }
}

TEST(ShadowFootprintTest, FloorsWithoutShadowsOnThemGetAnEmptyRegion) {
    const Bounds underground{{0, -3, 0}, {1, 1, 1}};
    const Bounds behindTheCamera{{0, 1, -30}, {1, 1, 1}};
    const Vec3 down(0, -1, 0);
    // These results are present but empty, hence the direct dereference. The underground box tops
    // out at y = -2, below the floor, and with light straight down the last box drops its shadow
    // around z = -30, behind the camera at z = -10.
    EXPECT_TRUE(ShadowFootprint::OnFloor(kGround, {}, down, kView, 0.1f)->isEmpty());
    EXPECT_TRUE(ShadowFootprint::OnFloor(kGround, {underground}, down, kView, 0.1f)->isEmpty());
    EXPECT_TRUE(ShadowFootprint::OnFloor(kGround, {behindTheCamera}, down, kView, 0.1f)->isEmpty());
}

TEST(ShadowFootprintTest, UnboundedShadowsMeanTheWholeFloorSamples) {
    const Bounds behindTheEye{{0, 1, -12}, {1, 1, 1}};  // a low sun throws its shadow past the camera
    EXPECT_FALSE(ShadowFootprint::OnFloor(kGround, {kPost}, {1, 0, 0}, kView, 0.1f)) << "light along the ground";
    EXPECT_FALSE(ShadowFootprint::OnFloor(kGround, {kPost}, {0, 1, 0}, kView, 0.1f)) << "light from below";
    // The box is 2 high and the light falls 0.2 for each unit along z, so its top shifts 2 / 0.2 =
    // 10 units. The shadow runs from z = -13 to -1, past the camera at z = -10.
    EXPECT_FALSE(ShadowFootprint::OnFloor(kGround, {behindTheEye}, {0, -0.2f, 1}, kView, 0.1f));
    // A floor casting onto itself covers all of itself.
    const auto self = ShadowFootprint::OnFloor(kGround, {kGround}, {0, -1, 0.3f}, Mat4(glm::ortho(-5.f, 5.f, -5.f, 5.f, -50.f, 50.f) *
        glm::lookAt(Vec3(0, 10, 0), Vec3(0), Vec3(0, 0, 1))), 0.1f);
    // The view looks straight down, so z serves as the up vector; y would be parallel to the view
    // direction. It spans 5 units each way while the floor reaches 40, so the rectangle is cut to
    // the edges of the screen at -1 and 1.
    ASSERT_TRUE(self);
    EXPECT_FLOAT_EQ(self->x0, -1);
    EXPECT_FLOAT_EQ(self->x1, 1);
    EXPECT_FLOAT_EQ(self->y0, -1);
    EXPECT_FLOAT_EQ(self->y1, 1);
}

TEST(ShadowFootprintTest, PixelsRoundOutwardsAndTheBandsCoverTheRest) {
    const Vec4 viewport(0, 0, 200, 100);
    const Vec4 inner = ShadowFootprint::ToPixels({-0.5f, -0.5f, 0.503f, 0.5f}, viewport);
    // In x, -0.5 maps to pixel 50 and 0.503 to 150.3. Rounding outwards and adding one pixel on
    // each side gives 49 to 152, a width of 103. In y, 25 to 75 becomes 24 to 76, a height of 52.
    EXPECT_EQ(inner, Vec4(49, 24, 103, 52));
    EXPECT_EQ(ShadowFootprint::ToPixels({-2, -2, 2, 2}, viewport), viewport) << "kept inside the viewport";
    const struct {
        const char* name;
        Vec4 inner;
        size_t bands;
    } cases[] = {
        {"in the middle", inner, 4},
        {"touching the left and bottom", {0, 0, 50, 40}, 2},
        {"the whole viewport", viewport, 0},
        {"nothing", {0, 0, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        const auto bands = ShadowFootprint::Around(c.inner, viewport);
        EXPECT_EQ(bands.size(), c.bands) << c.name;
        // Each pixel once: inside the inner rectangle or in exactly one band.
        for (float y = 0.5f; y < viewport.w; y += 3) {
            for (float x = 0.5f; x < viewport.z; x += 3) {
                // The lower edge is included and the upper one is not, so neighbouring rectangles
                // that share an edge never both claim a pixel.
                const auto in = [&](const Vec4& r) { return x >= r.x && x < r.x + r.z && y >= r.y && y < r.y + r.w; };
                int covered = in(c.inner) ? 1 : 0;
                for (const Vec4& b : bands) covered += in(b) ? 1 : 0;
                ASSERT_EQ(covered, 1) << c.name << " at " << x << ", " << y;
            }
        }
    }
}


TEST(ShadowFootprintTest, EachCastersShadowHasItsOwnRectangleInsideTheWholeOne) {
    const Bounds farPost{{6, 1, 6}, {0.25f, 1, 0.25f}};
    const Vec3 light(1, -1, 0);
    const auto each = ShadowFootprint::EachOnFloor(kGround, {kPost, farPost}, light, kView, 0.1f);
    const auto all = ShadowFootprint::OnFloor(kGround, {kPost, farPost}, light, kView, 0.1f);
    ASSERT_TRUE(each && all);
    ASSERT_EQ(each->size(), 2u);
    // Results keep the order of the casters. The light shifts the 2 high tops by 2 in x, so the
    // tips lie at 2.25 and at 6.25 + 2 = 8.25, and each rectangle holds its own tip but not the
    // other's.
    EXPECT_TRUE(Holds((*each)[0], {2.25f, 0, 0}) && !Holds((*each)[0], {8.25f, 0, 6}));
    EXPECT_TRUE(Holds((*each)[1], {8.25f, 0, 6}) && !Holds((*each)[1], {2.25f, 0, 0}));
    for (const auto& r : *each) {
        EXPECT_TRUE(r.x0 >= all->x0 && r.x1 <= all->x1 && r.y0 >= all->y0 && r.y1 <= all->y1);
    }
}

TEST(ShadowFootprintTest, StripsCoverEveryAreaAndEachPixelOnce) {
    const Vec4 viewport(0, 0, 320, 200);
    const struct {
        const char* name;
        std::vector<Vec4> areas;
        // An upper limit, not an exact count. One area needs itself and four plain rectangles
        // around it, so 5. Two separate areas in a row need 2 shadowed and 5 plain, so 7. The pair
        // with a gap of only 10 pixels has to merge to stay within 5.
        size_t maxRects;
    } cases[] = {
        {"no shadows", {}, 1},
        {"one in the middle", {{100, 80, 40, 30}}, 5},
        {"two far apart in a row", {{20, 90, 30, 20}, {250, 95, 30, 20}}, 7},
        {"two close together join", {{100, 90, 30, 20}, {140, 90, 30, 20}}, 5},
        {"touching the edges", {{0, 0, 320, 10}, {300, 150, 20, 50}}, 6},
    };
    for (const auto& c : cases) {
        const auto split = ShadowFootprint::Partition(c.areas, viewport, 32);
        EXPECT_LE(split.shadowed.size() + split.plain.size(), c.maxRects) << c.name;
        const auto in = [](const Vec4& r, float x, float y) { return x >= r.x && x < r.x + r.z && y >= r.y && y < r.y + r.w; };
        for (float y = 0.5f; y < viewport.w; y += 1) {
            for (float x = 0.5f; x < viewport.z; x += 1) {
                int shadowed = 0, plain = 0;
                for (const Vec4& r : split.shadowed) shadowed += in(r, x, y) ? 1 : 0;
                for (const Vec4& r : split.plain) plain += in(r, x, y) ? 1 : 0;
                ASSERT_EQ(shadowed + plain, 1) << c.name << " at " << x << ", " << y;
                // The check goes one way only: pixels of an area must be shadowed, but others may
                // be too, as when the gap between two joined areas is filled.
                const bool isInArea = std::any_of(c.areas.begin(), c.areas.end(), [&](const Vec4& a) { return in(a, x, y); });
                if (isInArea) {
                    ASSERT_EQ(shadowed, 1) << c.name << ": an area drawn plain at " << x << ", " << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace lf::test
