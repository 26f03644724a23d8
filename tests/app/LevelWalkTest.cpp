/*
 * Starts the real game scene from AppOptions and plays it frame by frame until the game stops
 * running, then checks which sections were entered and whether the level was won. Launch builds a
 * session and runs one frame; logic() and level() read the static GameLogic::ins without a null
 * check, so they are for use after it. PlayToTheEnd clears a section whenever the player stands
 * still and gathers section indices from the player's onEndMove event. Launches within one test
 * share a data directory, so a later one finds the save an earlier one left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameScene.h"
#include "app/OptionError.h"
#include "app/StartOverride.h"
#include "app/play/GameSession.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/TempDir.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/levels/Level.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/Section.h"
#include "game/levels/World.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Aim.h"
#include "game/player/Player.h"

namespace lf::test {
namespace {

// The real game scene started the way `lashfall --level N` or `--bonus K`
// starts it, over a fresh data directory, played by killing every enemy of
// a section as soon as the player stands in it.
class LevelWalkTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
        AppInfo::SetPersistentDataPath(dir.path());
        Log::SetQuiet(true);
        Random::InitState(7);
    }
    void TearDown() override { AppInfo::ResetPersistentDataPath(); }

    // The new session is constructed before the old one is destroyed, because the assignment
    // happens last. The lambda captures a copy of the options, so a test may change its own
    // afterwards without affecting a session already built.
    GameSession& Launch(const AppOptions& options) {
        session = std::make_unique<GameSession>([options](Scene& scene) {
            GameScene::Build(scene);
            StartOverride::Apply(options);
        });
        session->Launch();
        session->Frame(kFrame);  // the first frame builds the level
        return *session;
    }
    static GameLogic& logic() { return *GameLogic::ins; }
    static Level& level() { return *logic().gameLevel; }
    // Takes the life of each spawned enemy in the current section and skips spawns with no enemy
    // or no MobParameter. It is called again on each frame the player stands still, so an enemy
    // that turns up in a spawn later is caught too.
    static void KillCurrentSection() {
        Section* section = level().CurrentSection();
        for (EnemySpawn& spawn : section->enemySpawns) {
            if (spawn.enemy && spawn.enemy->mobParameter) spawn.enemy->mobParameter->SetLive(0);
        }
    }
    // Plays the built level to its end; the sections the player entered, in
    // order (an empty one is walked through at once).
    std::vector<int> PlayToTheEnd() {
        // The section the player already stands in is put in by hand, since the listener adds one
        // only when a move ends. The listener refers to this local vector, so the session must not
        // be played on after the return.
        std::vector<int> entered = {level().currentSection};
        logic().player->onEndMove.AddListener([&entered] { entered.push_back(level().currentSection); });
        // A bonus level is already running at this point, so only a level still waiting for the
        // player is started.
        if (!logic().isGame) logic().StartAction();
        // 6000 frames of 1/30 s are 200 s of game time. The cap turns a level that never ends into
        // a failed check instead of a hang.
        for (int frame = 0; frame < 6000 && logic().isGame; ++frame) {
            if (!logic().player->isMove) KillCurrentSection();
            session->Frame(kFrame);
        }
        return entered;
    }
    // AllSections(3) is {0, 1, 2}; comparing it with PlayToTheEnd asks that each section was
    // entered once and in order.
    static std::vector<int> AllSections(int count) {
        std::vector<int> all;
        for (int i = 0; i < count; ++i) all.push_back(i);
        return all;
    }

    // Declared before the session, so it is destroyed after it: members go in reverse order.
    TempDir dir;
    std::unique_ptr<GameSession> session;
};

TEST_F(LevelWalkTest, EveryLevelOfTheWorldsIsWalkedSectionBySectionToItsWin) {
    AppOptions options;
    options.level = 1;
    Launch(options);
    // The launch above serves only to read the number of worlds; level 1 is launched afresh in the
    // loop.
    const int worlds = static_cast<int>(logic().progressionManager->worlds.size());
    ASSERT_GT(worlds, 0);
    for (int n = 1; n <= worlds * ProgressionManager::kLevelsPerWorld; ++n) {
        options.level = n;
        Launch(options);
        ASSERT_TRUE(logic().gameLevel) << "level " << n;
        EXPECT_EQ(UiManager::ins->Level(), n);
        EXPECT_EQ(SaveSystem::ins->save.level, n);
        const int sections = level().sectionCount();
        EXPECT_GE(sections, 2) << "level " << n;
        EXPECT_EQ(PlayToTheEnd(), AllSections(sections)) << "level " << n;
        EXPECT_TRUE(logic().isDoneTask) << "level " << n << " was not won";
        EXPECT_TRUE(logic().player->isLive) << "level " << n;
    }
}

TEST_F(LevelWalkTest, ALevelAskedForIsKeptInTheSaveAsIfThePlayerHadReachedIt) {
    AppOptions options;
    options.level = 14;
    Launch(options);
    EXPECT_EQ(SaveSystem::ins->save.level, 14);
    EXPECT_EQ(SaveSystem::ins->save.levelId, 1);
    EXPECT_TRUE(UiManager::ins->IsSound());
    // A later start without the flag goes on from there.
    Launch(AppOptions{});
    EXPECT_EQ(UiManager::ins->Level(), 14);
    EXPECT_EQ(SaveSystem::ins->save.nameSave, AppInfo::Version());
}

TEST_F(LevelWalkTest, EveryBonusTemplateIsBuiltAsABonusLevelThatStartsItself) {
    Launch(AppOptions{});
    const World* bonusWorld = logic().progressionManager->exclusiveWorld.get();
    // Indices run from 0 to count - 1, so count itself is the first one that must be refused. The
    // number is taken here, before later launches replace the session that bonusWorld was read
    // from.
    const int count = bonusWorld ? static_cast<int>(bonusWorld->levels.size()) : 0;
    for (int k = 0; k < count; ++k) {
        AppOptions options;
        options.bonus = k;
        Launch(options);
        ASSERT_TRUE(logic().gameLevel) << "bonus " << k;
        EXPECT_TRUE(logic().progressionManager->map->isExclusiveLevel);
        EXPECT_TRUE(logic().isGame) << "a bonus level starts without waiting for the player";
        EXPECT_EQ(PlayToTheEnd(), AllSections(level().sectionCount())) << "bonus " << k;
        EXPECT_TRUE(logic().isDoneTask) << "bonus " << k;
    }
    AppOptions beyond;
    beyond.bonus = count;
    EXPECT_THROW(Launch(beyond), OptionError);
}

TEST_F(LevelWalkTest, WhileTheMenuIsUpTheViewTurnsTowardTheFirstSectionsEnemies) {
    AppOptions options;
    options.level = 2;
    Launch(options);
    // 120 frames are 4 s, and StartAction is not called, so the menu stays up throughout.
    for (int i = 0; i < 120; ++i) session->Frame(kFrame);
    Vec3 sum{0, 0, 0};
    int count = 0;
    for (const EnemySpawn& spawn : level().CurrentSection()->enemySpawns) {
        if (!spawn.enemy || !spawn.enemy->mobParameter || !spawn.enemy->mobParameter->camTargetT) continue;
        sum += spawn.enemy->mobParameter->camTargetT->position();
        ++count;
    }
    ASSERT_GT(count, 0);
    const Transform& camera = *logic().player->playerCameraT;
    // The view is compared with the direction to the mean of the enemies' camera targets, not to a
    // single enemy. The assertion on count above keeps this from dividing by zero.
    const Vec3 toEnemies = sum / static_cast<float>(count) - camera.position();
    EXPECT_LT(math::Angle(camera.forward(), toEnemies), 12.0f);
    EXPECT_FALSE(logic().player->aim->enemys.empty());
}

}  // namespace
}  // namespace lf::test
