/*
 * Checks that a scene creates an object under the given name.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

TEST(Smoke, CreatesObject) {
    lf::Scene scene;
    auto& g = scene.CreateObject("a");
    EXPECT_EQ(g.name, "a");
}
