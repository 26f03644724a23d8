/*
 * Checks which Atmosphere a scene's RenderWorld uses when several exist, and that content with
 * impossible fog distances is refused. The most recently enabled one holds the place, and when it
 * is switched off or destroyed the place falls back to the one enabled before it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TreeBuilder.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RenderWorld.h"

namespace lf::test {
namespace {

class AtmosphereTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterRenderTypes(); }
    Atmosphere& Make(const char* name) { return scene.CreateObject(name).AddComponent<Atmosphere>(); }
    // Asks the render world anew on each call, so a test sees the holder as it is after its latest
    // change.
    Atmosphere* Holding() { return RenderWorld::For(scene).atmosphere(); }
    Scene scene;
};

TEST_F(AtmosphereTest, TheLastEnabledHoldsAndTheOneBeforeComesBack) {
    EXPECT_EQ(Holding(), nullptr);
    Atmosphere& meadow = Make("Meadow");
    Atmosphere& desert = Make("Desert");
    EXPECT_EQ(Holding(), &desert);
    // Switching the object off is enough to give up the place; Meadow was enabled all along and
    // takes over again.
    desert.gameObject().SetActive(false);
    EXPECT_EQ(Holding(), &meadow);
    desert.gameObject().SetActive(true);
    EXPECT_EQ(Holding(), &desert);
    scene.DestroyImmediate(desert.gameObject());
    EXPECT_EQ(Holding(), &meadow);
}

TEST_F(AtmosphereTest, ContentRefusesAHazeThatEndsBeforeItStarts) {
    // The first fog would end at 40, before its start at 50; the second starts below zero and is
    // refused without any end given.
    for (const char* fields : {R"({"type": "Atmosphere", "fogStart": 50, "fogEnd": 40})",
                               R"({"type": "Atmosphere", "fogStart": -1})"}) {
        const auto json = nlohmann::ordered_json::parse(std::string(R"({"name": "Sky", "components": [)") + fields + "]}");
        TreeBuilder builder(scene, "worlds/sky.json");
        EXPECT_THROW(builder.Build(json, nullptr), ContentError) << fields;
    }
}

}  // namespace
}  // namespace lf::test
