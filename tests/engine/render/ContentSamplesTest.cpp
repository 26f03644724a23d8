/*
 * Loads the game's real materials and effects from the content directory, so that a broken file
 * fails here, and plays one effect through to its end. The fixture registers the loaders and
 * points Assets at that directory. Afterwards it restores the old root and clears the cache,
 * because both are shared with other tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderTypes.h"

namespace lf::test {
namespace {

class ContentSamplesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        Template::RegisterLoader();
        previous = Assets::ContentRoot();
        Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
    }
    void TearDown() override {
        Assets::SetContentRoot(previous);
        Assets::ClearCache();
    }
    std::filesystem::path previous;
};

TEST_F(ContentSamplesTest, EveryMaterialAndEffectLoads) {
    const std::filesystem::path root = LASHFALL_CONTENT_DIR;
    Scene scene;
    int seen = 0;
    for (const char* folder : {"materials", "effects"}) {
        // A folder that does not exist is passed over; the count at the end keeps the test from
        // succeeding when nothing at all was loaded.
        if (!std::filesystem::is_directory(root / folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            const std::string path = std::string(folder) + "/" + entry.path().filename().string();
            if (std::string(folder) == "materials") {
                EXPECT_NO_THROW(Assets::Load<Material>(path)) << path;
            } else {
                // Loading gives only the template, so each effect is also instantiated to show
                // that its objects can really be built.
                EXPECT_NO_THROW(Instantiate(*Assets::Load<Template>(path))) << path;
            }
            ++seen;
        }
    }
    EXPECT_GT(seen, 0);
}

TEST_F(ContentSamplesTest, HitSparksBurstOnceAndFade) {
    Scene scene;
    MainLoop loop(scene);
    GameObject& fx = Instantiate(*Assets::Load<Template>("effects/hit_sparks.json"));
    auto* ps = fx.GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    loop.Frame(0.1f);
    // All 24 particles are out after the first frame of 0.1 seconds.
    EXPECT_EQ(ps->particleCount(), 24);
    // Ten more frames bring the time to about 1.1 seconds, by which the sparks must have died and
    // the system stopped by itself.
    for (int i = 0; i < 10; ++i) loop.Frame(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(fx.GetComponent<ParticleSystemRenderer>()->sharedMaterial()->name, "Spark");
}

}  // namespace
}  // namespace lf::test
