/*
 * Checks the pixel work behind an icon on small made-up images: recovering transparency from two
 * renders, fitting the drawn part into a square, and adding an outline and a shadow. Expected
 * values follow from simple arithmetic, with tolerances where blending or resampling rounds.
 */
#include <gtest/gtest.h>

#include "tools/icons/IconCompositor.h"

namespace lf::test {
namespace {

using tools::IconCompositor;

PixelImage Filled(int w, int h, Vec4 colour) { return PixelImage(w, h, colour); }

// A colour c with coverage a shows as a*c on black and a*c + (1 - a) on white. The difference
// gives a, and the black render divided by a gives c. For the grey case: 0.875 - 0.125 = 0.75, so
// a = 0.25 and c = 0.125 / 0.25 = 0.5.
TEST(IconCompositorTest, UnblendRecoversColourAndCoverage) {
    struct Case {
        const char* what;
        Vec3 onBlack, onWhite;
        Vec3 colour;
        float alpha;
    } cases[] = {
        {"solid red", {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, 1},
        {"half-covered red", {0.5f, 0, 0}, {1, 0.5f, 0.5f}, {1, 0, 0}, 0.5f},
        {"a quarter of grey", {0.125f, 0.125f, 0.125f}, {0.875f, 0.875f, 0.875f}, {0.5f, 0.5f, 0.5f}, 0.25f},
    };
    for (const Case& c : cases) {
        const PixelImage out = IconCompositor::Unblend(Filled(1, 1, Vec4(c.onBlack, 1)), Filled(1, 1, Vec4(c.onWhite, 1)));
        const Vec4 p = out.At(0, 0);
        EXPECT_NEAR(p.a, c.alpha, 0.01f) << c.what;
        EXPECT_NEAR(p.r, c.colour.r, 0.02f) << c.what;
        EXPECT_NEAR(p.g, c.colour.g, 0.02f) << c.what;
    }
    // Black on black and white on white differ by the full 1, which leaves a coverage of 0.
    const PixelImage background = IconCompositor::Unblend(Filled(1, 1, Vec4(0, 0, 0, 1)), Filled(1, 1, Vec4(1, 1, 1, 1)));
    EXPECT_EQ(background.At(0, 0).a, 0) << "what shows the background is see-through";
}

TEST(IconCompositorTest, FitCentresTheSolidPartInsideTheMargin) {
    PixelImage big(400, 400);
    // A solid block 100 wide and 40 high. With a margin of 0.1 on both sides, 64 * 0.8 = 51.2
    // pixels remain for the width, and the same scale of 0.512 makes the height 20.48.
    for (int y = 50; y < 90; ++y) {
        for (int x = 20; x < 120; ++x) big.Set(x, y, Vec4(0, 1, 0, 1));
    }
    // Were it counted, the frame would be 371 pixels wide and the block would shrink to about 14.
    big.Set(390, 390, Vec4(1, 1, 1, 0.1f));  // a faint spark far away does not widen the frame
    const PixelImage icon = IconCompositor::Fit(big, 64, 0.1f);
    ASSERT_EQ(icon.width(), 64);
    const IconCompositor::Box box = IconCompositor::ContentBox(icon, 0.5f);
    EXPECT_NEAR(box.x1 - box.x0, 51, 1) << "the wider side fills the size less both margins";
    EXPECT_NEAR(box.y1 - box.y0, 20, 1) << "the proportions are kept";
    EXPECT_NEAR((box.x0 + box.x1) * 0.5f, 32, 1);
    EXPECT_NEAR((box.y0 + box.y1) * 0.5f, 32, 1);
    EXPECT_NEAR(icon.At(32, 32).g, 1, 0.01f) << "edges are averaged without darkening the inside";
}

TEST(IconCompositorTest, DecorateDrawsTheOutlineAndTheShadowBehindTheModel) {
    PixelImage dot(40, 40);
    for (int y = 18; y < 22; ++y) {
        for (int x = 18; x < 22; ++x) dot.Set(x, y, Vec4(1, 0, 0, 1));
    }
    IconCompositor::Look look;
    look.outlineColour = Vec4(1, 1, 1, 1);
    look.outlineWidth = 3;
    look.shadowColour = Vec4(0, 0, 0, 1);
    look.shadowOffset = Vec2(0, 8);
    look.shadowBlur = 1;
    const PixelImage out = IconCompositor::Decorate(dot, look);
    EXPECT_EQ(out.At(20, 20), Vec4(1, 0, 0, 1)) << "the model stays on top";
    EXPECT_NEAR(out.At(16, 20).g, 1, 0.01f) << "two pixels out: the outline";
    EXPECT_NEAR(out.At(16, 20).a, 1, 0.01f);
    // Taking off the shadow's offset of 8 gives (20, 23), two pixels below the dot and so inside
    // its outline of 3. The shadow is thus cast by model and outline together, and at y = 31 the
    // outline itself no longer reaches.
    const Vec4 below = out.At(20, 31);
    EXPECT_GT(below.a, 0.3f) << "under the model and its outline: the shadow";
    EXPECT_LT(below.r, 0.1f);
    EXPECT_EQ(out.At(2, 2).a, 0) << "the rest is see-through";
}

}  // namespace
}  // namespace lf::test
