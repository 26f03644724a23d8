#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TreeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameTypes.h"
#include "game/levels/Level.h"
#include "game/levels/Section.h"

namespace lf::test {
namespace {

// Every committed level, in its physics: enemies and the player stand on
// ground tagged "Terrain", and every jump crosses ground that is not, so the
// ground test of an enemy thrown there fails.
class LevelGroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RegisterGameTypes();
        Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
        PhysicsSettings::LoadFromContent();
        // The props name the game's made sounds; here any clip of the name will do.
        for (const char* name : {"hit", "crate_break", "barrel_blast", "chicken_cluck", "chicken_squawk", "fire_loop",
                                 "thorns", "switch_clunk", "gun_shot", "bullet_burst", "blast_crack", "coin_pickup"}) {
            Assets::Add<AudioClip>(std::string("sounds/") + name + ".wav", AudioClip::Create(name, 441, 1, 44100));
        }
    }
    static std::vector<std::string> Levels() {
        std::vector<std::string> found;
        const auto root = Assets::ContentRoot() / "levels";
        for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
            if (e.path().extension() != ".level") continue;
            auto p = std::filesystem::relative(e.path(), Assets::ContentRoot());
            found.push_back(p.replace_extension(".json").generic_string());
        }
        return found;
    }
    // What lies under `at`: the tag of the first collider a ray down meets, or "".
    static std::string GroundUnder(Vec3 at) {
        RaycastHit hit;
        if (!Physics::Raycast(at + Vec3(0, 1, 0), Vec3(0, -1, 0), hit, 60)) return "";
        return hit.collider()->gameObject().tag;
    }
};

TEST_F(LevelGroundTest, EnemiesAndThePlayerStandOnTerrainAndJumpsCrossOpenGround) {
    const std::vector<std::string> levels = Levels();
    ASSERT_GE(levels.size(), 34u);
    for (const std::string& path : levels) {
        Scene scene;
        MainLoop loop(scene);
        scene.AddSubsystem<PhysicsWorld>();
        TreeBuilder builder(scene, path);
        GameObject& root = builder.Build(Template::ReadJsonFile((Assets::ContentRoot() / path).string(), path), nullptr);
        loop.Frame(0.02f);  // the colliders join the physics world in the first step
        const Level& level = *root.GetComponent<Level>();
        Vec3 previous{0};
        bool isFirst = true;
        for (const Ref<Section>& s : level.sections) {
            for (const EnemySpawn& e : s->enemySpawns) {
                EXPECT_EQ(GroundUnder(e.spawnPoint->position()), "Terrain")
                    << path << ": " << e.spawnPoint->gameObject().Path();
            }
            for (const Point& p : s->stagePoints) {
                const Vec3 at = p.pointT->position();
                EXPECT_EQ(GroundUnder(at), "Terrain") << path << ": " << p.pointT->gameObject().Path();
                if (p.isJump && !isFirst) {
                    const Vec3 middle = (previous + at) * 0.5f;
                    EXPECT_NE(GroundUnder(Vec3(middle.x, std::max(previous.y, at.y), middle.z)), "Terrain")
                        << path << ": the jump onto " << p.pointT->gameObject().Path() << " crosses no gap";
                }
                previous = at;
                isFirst = false;
            }
        }
    }
}

}  // namespace
}  // namespace lf::test
