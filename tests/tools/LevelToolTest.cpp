/*
 * Takes level descriptions written as text through the steps that make a level. The reader turns
 * lines into a LevelDescription, LevelLayout works out the player's path, LevelTemplateBuilder
 * joins description and look into JSON, and TreeBuilder builds that JSON into a scene. The layout
 * and template tests share one sample text, so their expected numbers, counts and object names
 * hang on its lines. Tests of faulty text expect a ContentError and compare the file and place it
 * names. The test of coin positions reads the shipped levels instead and measures each spot
 * against the stand and the enemies' ways.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TreeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameTypes.h"
#include "game/levels/Level.h"
#include "game/levels/Section.h"
#include "game/levels/SectionEntry.h"
#include "game/mobs/RocketGun.h"
#include "tools/level/CoinPlacer.h"
#include "tools/level/DescriptionLines.h"
#include "tools/level/LevelDescriptionReader.h"
#include "tools/level/LevelLayout.h"
#include "tools/level/LevelTemplateBuilder.h"
#include "tools/level/LookDescriptionReader.h"

namespace lf::test {
namespace {

// The expected values of the tests below are worked out from these lines: `go 3` is the open
// ground before the second section, `turn 90` its turn, `via 0 5` its waypoint, `gun 3 9` the
// place Gun0. Whoever changes a number or adds a section here must work those values out again.
const char* kLevel = R"(level Sample
look levels/meadow/meadow.look
seed 4
section start
  spawn 0 8 base armor
  spawn 3 7 base high 1.5
section middle go 3 turn 90 jump
  spawn -2 7 shield
  via 0 5
  gun 3 9
section finish go 10
)";

// No file is opened: test.level is only a name given to the text, and the tests expect it back
// from the error's file().
tools::LevelDescription Read(const std::string& text) {
    return tools::LevelDescriptionReader::Read(tools::DescriptionLines("test.level", text));
}

TEST(LevelDescriptionReaderTest, FaultsNameTheFileAndTheLine) {
    // `where` is compared whole, `what` only has to occur in the message.
    struct Case {
        std::string text;
        std::string where;
        std::string what;
    };
    const std::string head = "level L\nlook x.look\n";
    // Where something is absent from the whole text, the place is a word such as "section" or
    // "level", as no single line is to blame. 1e400 is well formed but too large for a double, and
    // has to be refused like any other bad value.
    const std::vector<Case> cases = {
        {head + "section start\n  spawn 0 8 goblin\nsection finish\n", "line 4", "unknown enemy kind 'goblin'"},
        {head + "section start\n  spawn 0 8\nsection finish\n", "line 4", "at least one enemy kind"},
        {head + "section sideways\n", "line 3", "unknown section kind"},
        {head + "section start go x\n", "line 3", "'x' is not a number"},
        {head + "  spawn 0 8 base\n", "line 3", "inside a section"},
        {head + "section start\nseed 3\n", "line 4", "before the first section"},
        {head + "section start\n  block 0 0 -1 2\nsection finish\n", "line 4", "above 0"},
        {head + "section start\nsection finish\n  spawn 0 8 base\n", "line 5", "the finish holds enemy spawns"},
        {head + "section start\n", "section", "at least two sections"},
        {"look x.look\nsection start\nsection finish\n", "level", "no name"},
        {head + "onend /A:B Op 1e400\n", "line 3", "is not a JSON value"},
        {head + "section start\n  prop cannon 0 4\nsection finish\n", "line 4", "'prop' needs one of crate, barrel"},
    };
    for (const Case& c : cases) {
        // ADD_FAILURE does not throw or return, so after an accepted text the remaining rows still
        // run. An exception of another type is not caught here and fails the test.
        try {
            Read(c.text);
            ADD_FAILURE() << "accepted:\n" << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "test.level");
            EXPECT_EQ(e.where(), c.where) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

TEST(LevelLayoutTest, SectionsChainFromTheLastPointAfterTurning) {
    const tools::LevelDescription level = Read(kLevel);
    const tools::LevelLayout layout(level);
    const auto& path = layout.path();
    ASSERT_EQ(path.size(), 6u);  // stand, run-up, stand and its waypoint, gate, the finish's stop
    // A right turn of 90 degrees faces +x. Before the jump the player runs up
    // to 0.6 inside the first floor's side (5 from the stand); 3 of open
    // ground; the next stand 1.6 in from its floor's edge.
    EXPECT_TRUE(path[1].isRunUp);
    // Each expected x builds on the one before: the run-up at 5 - 0.6 = 4.4, the stand at 4.4 +
    // 0.6 + 3 + 1.6 = 9.6, the waypoint at 9.6 + 5 = 14.6, and path[4] at 14.6 + 5.6 + 10 + 1.6 =
    // 31.8.
    EXPECT_NEAR(path[1].position.x, 5 - 0.6f, 1e-4);
    EXPECT_FALSE(path[1].isJump);
    EXPECT_NEAR(path[2].position.x, 4.4f + 0.6f + 3 + 1.6f, 1e-4);
    EXPECT_NEAR(path[2].position.z, 0, 1e-4);
    EXPECT_TRUE(path[2].isJump);
    EXPECT_NEAR(path[3].position.x, 9.6f + 5, 1e-4);  // the waypoint, 5 ahead in the turned frame
    // From the waypoint its floor runs on 5.6 (to 1.6 past the gun's place at z 9); then 10 of open ground.
    EXPECT_NEAR(path[4].position.x, 14.6f + 5.6f + 10 + 1.6f, 1e-4);
    // The open ground here is 10, wider than the 3 that is jumped, yet this is no jump: the word
    // `jump` in the description decides, not the width.
    EXPECT_FALSE(path[4].isJump);
}

// Builds levels into a scene of its own, against the real content directory. `json` keeps the
// template last built, so a test can look at the JSON and at the objects made from it.
class LevelTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RegisterGameTypes();
        // The root has to be set before the physics settings are loaded from content, and the
        // types registered before a TreeBuilder meets their names.
        Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
        PhysicsSettings::LoadFromContent();
        scene.AddSubsystem<PhysicsWorld>();
        // The turret and the coins the look places name the game's made sounds; any clip of the name will do.
        for (const char* name : {"hit", "gun_shot", "bullet_burst", "blast_crack", "coin_pickup"}) {
            Assets::Add<AudioClip>(std::string("sounds/") + name + ".wav", AudioClip::Create(name, 441, 1, 44100));
        }
    }
    // Takes the look from the path the description itself names, so that file must exist under the
    // content root. The object returned lives in `scene`; the tests end by destroying it there.
    GameObject& BuildSample() {
        const tools::LevelDescription level = Read(kLevel);
        const tools::LookDescription look = tools::LookDescriptionReader::ReadFile(
            (Assets::ContentRoot() / level.look).string(), level.look);
        json = tools::LevelTemplateBuilder(level, look).Build();
        TreeBuilder builder(scene, "test.level");
        builder.SetCheckOnly(true);
        return builder.Build(json, nullptr);
    }
    Scene scene;
    nlohmann::ordered_json json;
};

TEST_F(LevelTemplateTest, TheTemplateHoldsSectionsPointsSpawnsAndTheFinish) {
    GameObject& root = BuildSample();
    const Level* level = root.GetComponent<Level>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->sections.size(), 3u);
    const Section& first = *level->sections[0];
    // The two spawn lines of the first section: `base armor` gives both kinds in the order
    // written, and `high 1.5` lifts the second spawn point to y 1.5.
    ASSERT_EQ(first.enemySpawns.size(), 2u);
    EXPECT_EQ(first.enemySpawns[0].typeEnemies, (std::vector<TypeEnemy>{TypeEnemy::Base, TypeEnemy::Armor}));
    EXPECT_NEAR(first.enemySpawns[1].spawnPoint->position().y, 1.5f, 1e-4);
    const Section& middle = *level->sections[1];
    // The stand and the waypoint from `via 0 5`.
    ASSERT_EQ(middle.stagePoints.size(), 2u);
    ASSERT_EQ(first.stagePoints.size(), 2u);  // the stand and the run-up to the jump
    // The run-up belongs to the section the player leaves, though the word `jump` stands in the
    // next one. The jump flag, in turn, sits on the point he lands on, the first of the middle
    // section.
    EXPECT_EQ(first.stagePoints[1].pointT->gameObject().name, "Edge0");
    EXPECT_TRUE(middle.stagePoints[0].isJump);
    EXPECT_FALSE(middle.stagePoints[1].isJump);
    EXPECT_NE(root.transform().Find("Section1/Props/Gun0"), nullptr);
    const Section& finish = *level->sections[2];
    EXPECT_TRUE(finish.enemySpawns.empty());
    EXPECT_EQ(finish.stagePoints.size(), 2u);
    ASSERT_TRUE(level->parentTreasure);
    EXPECT_EQ(level->parentTreasure->gameObject().name, "Treasure");
    // Read from the JSON, where Level has to be the root's first component. A missing key would
    // give null, whose size is 0, so the check fails and does not throw.
    EXPECT_EQ(json["components"][0]["onEndLevel"].size(), 1u);
    scene.DestroyImmediate(root);
}

TEST(LookDescriptionReaderTest, APlaceOfNoKnownKindIsAFaultNamingTheLine) {
    try {
        tools::LookDescriptionReader::Read(tools::DescriptionLines("test.look", "place barel props/barrel.json\n"));
        ADD_FAILURE() << "a misspelt kind would leave every place empty without a word";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "test.look");
        EXPECT_EQ(e.where(), "line 1");
        EXPECT_NE(std::string(e.what()).find("'barel'"), std::string::npos) << e.what();
    }
}

TEST_F(LevelTemplateTest, ALookThatPlacesAGunFillsThePlaceAndArmsItWithTheSection) {
    TypeRegistry::Add<RocketGun>();  // the enemies' guns register it in the game; adding it twice is harmless
    // A bare gun put among the assets under a made-up path, so that the place line below can name
    // it without a file on disk.
    Assets::Add<Template>("test/gun.json",
                          std::make_shared<Template>(nlohmann::ordered_json::parse(
                                                         R"({"name": "Gun", "components": [{"type": "RocketGun"}]})"),
                                                     "test/gun.json"));
    const tools::LevelDescription level = Read(kLevel);
    tools::LookDescription look = tools::LookDescriptionReader::ReadFile(
        (Assets::ContentRoot() / level.look).string(), level.look);
    // Only the places of this look are used. The material and finish lines have stand-alone
    // letters for values, and the next step puts the places into the real look, which keeps its
    // own materials.
    const tools::LookDescription places = tools::LookDescriptionReader::Read(tools::DescriptionLines(
        "test.look", "material top a\nmaterial side b\nmaterial path c\nmaterial pillar d\nfinish e\n"
                     "place gun test/gun.json RocketGun\n"));
    look.places = places.places;
    json = tools::LevelTemplateBuilder(level, look).Build();
    TreeBuilder builder(scene, "test.level");
    builder.SetCheckOnly(true);
    GameObject& root = builder.Build(json, nullptr);
    const Section& middle = *root.GetComponent<Level>()->sections[1];
    ASSERT_EQ(middle.rocketGuns.size(), 1u);
    ASSERT_TRUE(middle.rocketGuns[0]);
    // Equal paths mean that the RocketGun sits on the very object at the place, not on a child of
    // it.
    EXPECT_EQ(middle.rocketGuns[0]->gameObject().Path(), root.transform().Find("Section1/Props/Gun0")->gameObject().Path());
    EXPECT_TRUE(root.GetComponent<Level>()->sections[0]->rocketGuns.empty());
    // The section arms its guns as the player takes his stand there and
    // disarms them as he leaves; a section without guns has no such hook.
    const auto* entry = root.transform().Find("Section1")->gameObject().GetComponent<SectionEntry>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->section.get(), &middle);
    // The hooks are checked by the operation names they hold; neither is invoked here.
    ASSERT_EQ(entry->onEnter.persistent().size(), 1u);
    EXPECT_EQ(entry->onEnter.persistent()[0].operation, "ActiveRocketGun");
    ASSERT_EQ(entry->onLeave.persistent().size(), 1u);
    EXPECT_EQ(entry->onLeave.persistent()[0].operation, "SetIsActive");
    EXPECT_FALSE(root.transform().Find("Section0")->gameObject().GetComponent<SectionEntry>());
    scene.DestroyImmediate(root);
}

TEST_F(LevelTemplateTest, EveryColliderIsTerrainAndAJumpLeavesAGap) {
    GameObject& root = BuildSample();
    int colliders = 0;
    for (BoxCollider* c : root.GetComponentsInChildren<BoxCollider>(true)) {
        if (c->gameObject().Path().find("/Props/") != std::string::npos) continue;  // the placed props' own
        ++colliders;
        // Tag and layer are separate values on an object, so a collider given only one of them
        // fails.
        EXPECT_EQ(c->gameObject().tag, "Terrain") << c->gameObject().Path();
        EXPECT_EQ(c->gameObject().layer(), Layers::NameToLayer("Terrain")) << c->gameObject().Path();
    }
    // Also keeps the loop above from passing because it found nothing to check.
    EXPECT_GE(colliders, 5);  // three floors, a pillar, a pad, walkways
    // Walkways run to the run-up and from the waypoint on, none over the jump.
    std::vector<std::string> walks;
    // The walkways are found by position, as the root's fourth child; a child inserted before them
    // shifts this index.
    for (const auto& walk : json["children"][3]["children"]) walks.push_back(walk["name"]);
    // Walk0 must be there before the absence of Walk1 means anything, since an empty list would
    // lack both.
    EXPECT_NE(std::find(walks.begin(), walks.end(), "Walk0"), walks.end());
    EXPECT_EQ(std::find(walks.begin(), walks.end(), "Walk1"), walks.end());
    scene.DestroyImmediate(root);
}




// Projects p onto the line and clamps t to 0..1, so a point beyond an end is measured to that end.
// With a (0,0) and b (0,10), p (3,5) gives t 0.5 and distance 3; p (3,14) gives 1.4, clamped to 1,
// and distance 5. a and b must differ, or the division is 0 by 0.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Every shipped level's description, laid with three coins.
TEST(CoinPlacerTest, CoinsLieInReachOfTheStandAndOffEveryEnemysWayIn) {
    int levels = 0;
    for (const char* world : {"meadow", "desert", "volcano"}) {
        for (int n = 1; n <= 10; ++n) {
            const std::string file = std::string("levels/") + world + "/level" + (n < 10 ? "0" : "") +
                                     std::to_string(n) + ".level";
            const tools::LevelDescription level =
                tools::LevelDescriptionReader::ReadFile((std::filesystem::path(LASHFALL_CONTENT_DIR) / file).string(), file);
            // Two placers made from the same input have to agree on each section, including those
            // where neither lays a coin.
            const tools::CoinPlacer placer(level, "props/coin/meadow.json", 3);
            const tools::CoinPlacer again(level, "props/coin/meadow.json", 3);
            int laid = 0;
            for (size_t i = 0; i < level.sections.size(); ++i) {
                const auto spot = placer.SpotOf(i);
                EXPECT_EQ(spot, again.SpotOf(i)) << file << " section " << i << ": the same every time";
                if (!spot) continue;
                ++laid;
                const tools::SectionDescription& s = level.sections[i];
                EXPECT_FALSE(s.spawns.empty()) << file << " section " << i << ": only where enemies come";
                // The strike reaches 10 from the eyes, 1.6 over the stand; the coin hangs 0.5 up.
                EXPECT_LT(glm::length(Vec3(spot->x, 1.1f, spot->y)), 10.0f) << file << " section " << i;
                EXPECT_GE(glm::length(*spot), tools::CoinPlacer::kNearest - 0.01f) << file << " section " << i;
                Vec2 middle{0};
                // The sum serves as well as the mean, because only its direction is used: spawns
                // at (-2,7) and (2,7) add up to (0,14), straight ahead.
                for (const tools::SpawnDescription& spawn : s.spawns) middle += spawn.at;
                const float off = glm::degrees(std::acos(glm::dot(glm::normalize(middle), glm::normalize(*spot))));
                EXPECT_LE(off, tools::CoinPlacer::kViewHalfAngle + 0.1f) << file << " section " << i << ": in view";
                for (const tools::SpawnDescription& spawn : s.spawns) {
                    // An enemy's way in is taken as the straight line from its spawn to the point
                    // kTargetAhead in front of the stand.
                    EXPECT_GE(DistanceToSegment(*spot, spawn.at, {0, tools::LevelLayout::kTargetAhead}),
                              tools::CoinPlacer::kWayClearance)
                        << file << " section " << i << " spawn line " << spawn.line;
                }
                const auto json = placer.CoinsOf(i);
                // Has to end the test here, as looking up a key in a constant null value throws.
                ASSERT_FALSE(json.is_null());
                EXPECT_EQ(json["children"][0]["template"], "props/coin/meadow.json");
            }
            // Sections may go without a coin, but not a whole level; the upper bound is the 3
            // handed to the placer.
            EXPECT_GE(laid, 1) << file;
            EXPECT_LE(laid, 3) << file;
            ++levels;
        }
    }
    EXPECT_EQ(levels, 30);
}

TEST(CoinPlacerTest, ALookThatLaysCoinsWithoutACoinTemplateIsAFault) {
    try {
        // Each line is well formed by itself. What is lacking is a coin template to go with `coins
        // 2`, so the error names the entry and not a line.
        tools::LookDescriptionReader::Read(tools::DescriptionLines(
            "test.look", "material top a\nmaterial side b\nmaterial path c\nmaterial pillar d\nfinish e\ncoins 2\n"));
        ADD_FAILURE() << "coins with nothing to lay";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "test.look");
        EXPECT_EQ(e.where(), "coins");
    }
}


}  // namespace
}  // namespace lf::test
