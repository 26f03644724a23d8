/*
 * Drags a pointer across a full-screen swipe area and checks that the page turns only for a drag
 * that is long enough and more sideways than upright, without clicking the card under it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/SwipeArea.h"

namespace lf::test {
namespace {

TEST_F(UiFixture, ASwipeTurnsThePageOnlyWhenLongAndSidewaysEnough) {
    RectTransform& area = MakeRect("pages", nullptr, Vec2(0), Vec2(1080, 1920));
    area.gameObject().AddComponent<Image>();
    auto& swipe = area.gameObject().AddComponent<SwipeArea>();
    // The four cases move sideways by -240, 260, -60 and 100: the third falls short of 80, and the
    // fourth is long enough but rises 440.
    swipe.minDistance = 80;
    // A card on the page takes the tap, yet a drag over it still turns the page.
    MakeButton("card", &area.transform(), Vec2(0), Vec2(300, 300));
    std::vector<std::string> turned;
    swipe.onSwipeLeft.AddListener([&] { turned.push_back("left"); });
    swipe.onSwipeRight.AddListener([&] { turned.push_back("right"); });
    struct Case {
        Vec2 from, to;
        const char* turn;
    } cases[] = {
        {{540, 960}, {300, 980}, "left"},
        {{540, 960}, {800, 940}, "right"},
        {{540, 960}, {480, 960}, ""},   // too short
        {{540, 960}, {640, 1400}, ""},  // up more than sideways
    };
    for (const Case& c : cases) {
        turned.clear();
        events().PointerDown(0, c.from);
        // A stop halfway, queued in the same frame, so the drag arrives in more than one move.
        events().PointerMove(0, (c.from + c.to) * 0.5f);
        events().PointerMove(0, c.to);
        events().PointerUp(0, c.to);
        loop.Frame(1.0f / 60);
        EXPECT_EQ(turned, c.turn[0] ? std::vector<std::string>{c.turn} : std::vector<std::string>{}) << c.to.x << "," << c.to.y;
    }
    EXPECT_TRUE(clicks.empty()) << "a swipe is no tap on the card under it";
}

}  // namespace
}  // namespace lf::test
