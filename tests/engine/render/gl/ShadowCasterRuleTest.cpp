/*
 * Checks which objects may cast a shadow, by running one table of objects through two
 * environments. The first sets a minimum size on screen and lets floors be left out; the second
 * drops both limits. An object that is not set to cast, or is transparent, casts in neither.
 */
#include <gtest/gtest.h>

#include "engine/render/gl/ShadowCasterRule.h"

namespace lf::test {
namespace {

TEST(ShadowCasterRule, FloorsAndSmallItemsDoNotCastUnlessTheEnvironmentAsksForEveryCaster) {
    RenderEnvironment budget;
    budget.shadowCasterMinSize = 0.02f;
    // Copied from the first, so the two differ only in the fields set below.
    RenderEnvironment every = budget;
    every.shadowCasterMinSize = 0;
    every.isFloorsCasting = true;
    const Bounds ground{{0, 0, 0}, {40, 0, 40}};
    const Bounds path{{0, 0.01f, 0}, {0.8f, 0.01f, 13}};
    const Bounds standingQuad{{0, 1, 0}, {0.5f, 0.5f, 0}};
    const Bounds coin{{0, 0.01f, 0}, {0.1f, 0.01f, 0.1f}};  // flat, but too small to be a floor
    const Bounds body{{0, 1, 0}, {0.3f, 0.9f, 0.2f}};
    // Each row gives the inputs and the answer for both environments. The two body rows fix the
    // limit: 0.019 is too small, while exactly 0.02 still casts. The standing quad is thin in z,
    // not in height, so it is no floor.
    const struct {
        const char* name;
        bool isCastShadows;
        bool isTransparent;
        Bounds bounds;
        float screenSize;
        bool budgetCasts;
        bool everyCasts;
    } cases[] = {
        {"ground", true, false, ground, 2, false, true},
        {"path on the ground", true, false, path, 0.5f, false, true},
        {"standing quad", true, false, standingQuad, 0.1f, true, true},
        {"coin nearby", true, false, coin, 0.05f, true, true},
        {"body", true, false, body, 0.2f, true, true},
        {"body far away", true, false, body, 0.019f, false, true},
        {"body just big enough", true, false, body, 0.02f, true, true},
        {"body not casting", false, false, body, 0.2f, false, false},
        {"glass", true, true, body, 0.2f, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShadowCasterRule::Casts(c.isCastShadows, c.isTransparent, c.bounds, c.screenSize, budget),
                  c.budgetCasts)
            << c.name;
        EXPECT_EQ(ShadowCasterRule::Casts(c.isCastShadows, c.isTransparent, c.bounds, c.screenSize, every),
                  c.everyCasts)
            << c.name;
    }
}

}  // namespace
}  // namespace lf::test
