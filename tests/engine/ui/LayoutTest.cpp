/*
 * Tests how the canvas scale and RectTransform anchors turn layout units into screen pixels. The
 * cases fit a fixture canvas with a 1080 by 1920 reference. Most tests set the screen size, place
 * rectangles under the canvas and compare the resulting positions; others check that transform and
 * anchored position follow each other and that hit tests respect rotation.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace lf::test {
namespace {

struct ScaleCase {
    Vec2 screen;
    float match;
    float scale;
};

TEST_F(UiFixture, CanvasScalesWithTheScreenByItsMatch) {
    // Match 0 uses the width ratio and 1 the height ratio. Between them the two are blended by
    // powers: ratios 2 and 1 at one half give the square root of 2, not 1.5.
    const ScaleCase cases[] = {
        {{1080, 1920}, 0, 1},   {{540, 960}, 0, 0.5f},  {{2160, 1920}, 0, 2},
        {{2160, 1920}, 1, 1},   {{2160, 1920}, 0.5f, std::sqrt(2.0f)}, {{1080, 3840}, 1, 2},
    };
    for (const ScaleCase& c : cases) {
        canvas->SetScreenSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        RectTransform& root = *canvas->GetComponent<RectTransform>();
        const RectTransform::Rect screen = root.ScreenRect();
        EXPECT_NEAR(glm::distance(screen.min, Vec2(0)), 0, 1e-2f);
        EXPECT_NEAR(glm::distance(screen.size, c.screen), 0, 1e-2f) << "the canvas covers the screen";
    }
}

TEST_F(UiFixture, AnchorsPlaceAndStretchRectanglesInScreenPixels) {
    canvas->SetScreenSize(Vec2(540, 960));  // scale 0.5: canvas units are two pixels each
    // With stretched anchors the size is relative to the parent: 100 less than the canvas leaves
    // 50 units on each side, 25 pixels at scale 0.5.
    RectTransform& stretched = MakeRect("stretched", nullptr, Vec2(0), Vec2(-100, -100));
    stretched.anchorMin = Vec2(0);
    stretched.anchorMax = Vec2(1);
    RectTransform::Rect r = stretched.ScreenRect();
    EXPECT_NEAR(glm::distance(r.min, Vec2(25, 25)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(r.max(), Vec2(515, 935)), 0, 1e-3f);
    RectTransform& corner = MakeRect("corner", &stretched.transform(), Vec2(-20, -20), Vec2(120, 120));
    // Pinned to the parent's top right corner, the offset of -20 units is 10 pixels inwards: 515 -
    // 10 = 505 and 935 - 10 = 925.
    corner.anchorMin = corner.anchorMax = corner.pivot = Vec2(1);
    r = corner.ScreenRect();
    EXPECT_NEAR(glm::distance(r.max(), Vec2(505, 925)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(r.size, Vec2(60, 60)), 0, 1e-3f);
    // The margin grows to 50 pixels, which moves the parent's corner to (490, 910) and the child's
    // to (480, 900).
    stretched.SetSizeDelta(Vec2(-200, -200));
    EXPECT_NEAR(glm::distance(corner.ScreenRect().max(), Vec2(480, 900)), 0, 1e-3f) << "children follow their parent";
}

TEST_F(UiFixture, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& coin = MakeRect("coin", nullptr, Vec2(0), Vec2(50, 50));
    coin.anchorMin = coin.anchorMax = Vec2(0);
    // Takes in the new anchors before the move, so that the next Sync sees only the transform's
    // change.
    coin.Sync();
    coin.transform().SetPosition(Vec3(300, 400, 0));
    coin.Sync();
    EXPECT_NEAR(glm::distance(coin.anchoredPosition, Vec2(300, 400)), 0, 1e-3f);
    coin.anchoredPosition = Vec2(10, 20);  // a plain write, as animation makes
    EXPECT_NEAR(glm::distance(Vec2(coin.position()), Vec2(10, 20)), 0, 1e-3f);
    // Axis 1 is the height; the width must stay at 50.
    coin.SetSizeWithCurrentAnchors(1, 80);
    EXPECT_NEAR(coin.size().y, 80, 1e-4f);
    EXPECT_NEAR(coin.size().x, 50, 1e-4f);
}

// The game turns screen points into canvas-local positions by hand:
// (x / scale - width / 2, y / scale - height / 2) under the canvas.
TEST_F(UiFixture, CanvasLocalFormulaLandsOnTheScreenPoint) {
    canvas->SetScreenSize(Vec2(720, 1280));
    RectTransform& root = *canvas->GetComponent<RectTransform>();
    RectTransform& marker = MakeRect("marker", nullptr, Vec2(0), Vec2(10, 10));
    const Vec2 screenPoint(200, 900);
    const Vec3 scale = root.transform().localScale();
    const Vec2 size = root.size();
    // The scale here is 2/3, so the point (200, 900) becomes (300 - 540, 1350 - 960) = (-240, 390)
    // from the canvas centre.
    marker.transform().SetLocalPosition(
        Vec3(screenPoint.x / scale.x - size.x * 0.5f, screenPoint.y / scale.y - size.y * 0.5f, 0));
    EXPECT_NEAR(glm::distance(Vec2(marker.position()), screenPoint), 0, 1e-2f);
}

TEST_F(UiFixture, RotatedRectangleContainsOnlyItsOwnArea) {
    RectTransform& bar = MakeRect("bar", nullptr, Vec2(0), Vec2(400, 40));
    bar.transform().SetLocalEulerAngles(Vec3(0, 0, 90));
    // Turned upright, the bar reaches 200 up and down but only 20 to each side, so the answers are
    // the reverse of those for the unturned bar.
    EXPECT_TRUE(bar.ContainsScreenPoint(Centre() + Vec2(0, 150)));
    EXPECT_FALSE(bar.ContainsScreenPoint(Centre() + Vec2(150, 0)));
}

}  // namespace
}  // namespace lf::test
