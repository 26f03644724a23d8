/*
 * Checks the game's flow over the scene that FlowSceneFixture builds: starting, clearing sections,
 * winning, losing, reviving and moving on to another level. Most tests call GameLogic or UiManager
 * directly, kill enemies through their life value, run frames until a state is reached, and then
 * compare flags, HUD panels, saved data, events and haptics. GameFlowTest builds the scene and
 * runs one frame in its SetUp, while GameFlowStartTest leaves that to the test so a save can be
 * planted first. BossBarTest reshapes the level after the build.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FlowSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppInfo.h"
#include "game/collection/TrialWhip.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/levels/Level.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressLive.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/Section.h"
#include "game/levels/World.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Player.h"
#include "game/services/Analytics.h"
#include "game/weapons/Weapon.h"

namespace lf::test {
namespace {

class GameFlowTest : public FlowSceneFixture {
protected:
    void SetUp() override {
        FlowSceneFixture::SetUp();
        Build();
        // The first frame lets the game's start-up run, so tests begin in the menu with a built
        // level.
        Frames(1);
        ui->SetHaptic(1);
        // Choosing a haptic type may itself play one, so the record is emptied afterwards and
        // holds only what the test causes.
        haptics->Clear();
    }
    // Groups the four panel flags so one comparison covers the whole HUD. The menu is {true,
    // false, true, true}, play is {true, true, false, false}, and a won level has all four false.
    struct Hud {
        bool isActiveLevel, isGameLevel, isActiveMoney, isActiveSetting;
        bool operator==(const Hud&) const = default;
    };
    Hud HudState() const { return {ui->ActiveLevel(), ui->GameLevel(), ui->ActiveMoney(), ui->ActiveSetting()}; }
    bool isWoken(int section, int spawn) const { return EnemyAt(section, spawn)->isStartAction; }
    // Leaves the player standing in section 1 with both yard enemies alive. As an ASSERT here does
    // not stop the calling test, a failure may be followed by further ones.
    void EnterYard() {
        logic->StartAction();
        KillSection(0);
        ASSERT_TRUE(RunUntil([&] { return level().currentSection == 1 && !player->isMove; }));
    }
};

TEST_F(GameFlowTest, ANewSaveShowsTheMenuOfLevelOneOverTheBuiltLevel) {
    EXPECT_FALSE(logic->isAction || logic->isGame || logic->isDoneTask);
    EXPECT_TRUE(player->isLive);
    EXPECT_TRUE(player->isRotate);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ((HudState()), (Hud{true, false, true, true}));
    EXPECT_EQ(ui->Level(), 1);
    EXPECT_EQ(ui->Money(), 0);
    EXPECT_TRUE(ui->IsSound());
    EXPECT_EQ(store->save.nameSave, AppInfo::Version());
    EXPECT_EQ(level().currentSection, 0);
    // The player stands on the first stage point, facing along it.
    EXPECT_EQ(player->playerT->position(), Vec3(0, 0, 0));
    // For unit vectors a dot product of 1 means the same direction; the tolerance absorbs
    // rounding.
    EXPECT_NEAR(glm::dot(player->moveDirection, Vec3(0, 0, 1)), 1.0f, 1e-3f);
    // Level 1 keeps the progress bar hidden.
    EXPECT_FALSE(progressBarView->activeSelf());
    // Loading already names a fresh record after this version; the flow
    // stamps a new save itself, whatever the record held before.
    store->save = SaveData{};
    // The old name differs from the "1.5" set by the fixture, so the stamp made by Initialize can
    // be seen.
    store->save.nameSave = "0.9";
    logic->Initialize();
    EXPECT_EQ(store->save.nameSave, AppInfo::Version());
    EXPECT_EQ(store->save.level, 1);
}

TEST_F(GameFlowTest, StartActionStartsPlayOnceAndWakesOnlyTheFirstSection) {
    logic->StartAction();
    // The repeated call must have no effect, which the event count of exactly 1 below proves.
    logic->StartAction();
    EXPECT_TRUE(logic->isAction);
    EXPECT_TRUE(logic->isGame);
    EXPECT_EQ(DesignEventCount("stage_1_start"), 1);
    EXPECT_TRUE(isWoken(0, 0));
    EXPECT_FALSE(isWoken(1, 0));
    EXPECT_FALSE(isWoken(1, 1));
    EXPECT_EQ((HudState()), (Hud{true, true, false, false}));
    EXPECT_FALSE(settingPanel->activeSelf());
}

TEST_F(GameFlowTest, AClearedSectionIsLeftASecondAfterTheLastDeathAndTheWalkEntersTheNext) {
    logic->StartAction();
    KillSection(0);
    Frames(50);  // under a second: the check is not due yet
    EXPECT_FALSE(player->isMove);
    // Together with the 50 frames above, this pins the start of the walk between frame 50 and
    // frame 70 after the death.
    ASSERT_TRUE(RunUntil([&] { return player->isMove; }, 20));
    EXPECT_TRUE(logic->isGame);
    ASSERT_TRUE(RunUntil([&] { return !player->isMove; }));
    EXPECT_EQ(level().currentSection, 1);
    EXPECT_EQ(player->playerT->position(), Vec3(0, 0, 8));
    EXPECT_TRUE(isWoken(1, 0));
    EXPECT_TRUE(isWoken(1, 1));
}

TEST_F(GameFlowTest, ASectionWithLivingEnemiesHoldsThePlayer) {
    EnterYard();
    EnemyAt(1, 0)->mobParameter->SetLive(0);
    // Well past the 70 frames in which a cleared section is left, so a check that ignored the
    // second enemy would show.
    Frames(120);
    EXPECT_FALSE(player->isMove);
    EXPECT_EQ(level().currentSection, 1);
}

TEST_F(GameFlowTest, AStillAimedWeaponHoldsThePlayerInAClearedSectionUntilItIsReleased) {
    // The weapon must be set first, because gameWeapon is dereferenced below.
    player->SetWeapon(*weaponPrefab);
    logic->StartAction();
    player->gameWeapon->SetIsAim(true);
    KillSection(0);
    Frames(120);
    EXPECT_FALSE(player->isMove);
    player->gameWeapon->SetIsAim(false);
    // Nobody dies after the release, so the walk cannot be waiting for another death; the section
    // check has to come round again without one.
    EXPECT_TRUE(RunUntil([&] { return player->isMove; }, 70));
}

TEST_F(GameFlowTest, AnEmptySectionIsPassedOnArrivalAndTheFinishWinsTheLevel) {
    EnterYard();
    KillSection(1);
    ASSERT_TRUE(RunUntil([&] { return logic->isDoneTask; }));
    // Walked through the empty bridge and the finish without anyone dying there.
    EXPECT_EQ(level().currentSection, 3);
    EXPECT_EQ(player->playerT->position(), Vec3(0, 0, 24));
    EXPECT_FALSE(logic->isGame);
    EXPECT_EQ((HudState()), (Hud{false, false, false, false}));
    EXPECT_EQ(DesignEventCount("stage_1_win"), 1);
    ASSERT_FALSE(haptics->played().empty());
    EXPECT_EQ(haptics->played().back(), TypeHaptic::Medium);
    // No treasure in this level: the completed screen comes at once.
    Frames(1);
    EXPECT_EQ(EndScreenState(), "Completed");
}

// The offer is live but the scene has no keep-or-return panel to answer it:
// the finish must still end the level instead of holding it for ever.
TEST_F(GameFlowTest, ATrialOfferWithNoPanelToAnswerStillWinsTheLevel) {
    logic->trialWhip->isActive = true;
    EnterYard();
    KillSection(1);
    // Waits for both flags, since a level that is done but still held in play would not count as
    // ended.
    ASSERT_TRUE(RunUntil([&] { return logic->isDoneTask && !logic->isGame; }));
    EXPECT_FALSE(logic->trialWhip->isActive);
    EXPECT_EQ(DesignEventCount("stage_1_win"), 1);
}

TEST_F(GameFlowTest, TheTransitionAfterAWinBuildsTheNextLevelAndSavesIt) {
    WinLevel();
    // NextGame is not called here: the transition panel's shown event is bound to it, so this
    // covers that link too.
    ui->Transition1Play();
    ASSERT_TRUE(RunUntil([&] { return ui->Level() == 2; }, 120));
    EXPECT_EQ(store->save.level, 2);
    EXPECT_FALSE(logic->isGame || logic->isAction || logic->isDoneTask);
    EXPECT_EQ(level().currentSection, 0);
    EXPECT_EQ(player->playerT->position(), Vec3(0, 0, 0));
    EXPECT_EQ((HudState()), (Hud{true, false, true, true}));
    // The animator needs a frame to enter its new state before the name can be read.
    Frames(1);
    EXPECT_EQ(EndScreenState(), "Hidden");
    EXPECT_TRUE(progressBarView->activeSelf());
}

TEST_F(GameFlowTest, AKickLosesTheLevelAndTryingAgainRebuildsTheSameLevel) {
    logic->StartAction();
    // Despite its name this is called on the enemy, and it is the player who ends up dead.
    EnemyAt(0, 0)->PlayerDead();
    EXPECT_FALSE(logic->isGame);
    EXPECT_FALSE(logic->isDoneTask);
    EXPECT_FALSE(player->isLive);
    EXPECT_EQ(haptics->played().back(), TypeHaptic::Failure);
    EXPECT_EQ(DesignEventCount("stage_1_fail"), 1);
    Frames(1);
    EXPECT_EQ(EndScreenState(), "Failed");
    ui->ClickTryAgainAdButton();
    ASSERT_TRUE(RunUntil([&] { return player->isLive; }, 120));
    EXPECT_EQ(ui->Level(), 1);
    EXPECT_FALSE(logic->isAction);
    EXPECT_EQ(level().currentSection, 0);
}

TEST_F(GameFlowTest, ReviveKillsTheLivingEnemiesOfTheSectionWithoutANewEvent) {
    logic->StartAction();
    EnemyAt(0, 0)->PlayerDead();
    // Taken after the loss, so the fail event is already counted and only events sent by Continue
    // could change the number.
    const size_t events = Analytics::events().size();
    logic->Continue();
    EXPECT_TRUE(logic->isGame);
    EXPECT_TRUE(logic->isAction);
    EXPECT_TRUE(player->isLive);
    EXPECT_FALSE(EnemyAt(0, 0)->mobParameter->isLive());
    EXPECT_TRUE(EnemyAt(0, 0)->mobParameter->isRagdoll());
    EXPECT_EQ(Analytics::events().size(), events);
    EXPECT_EQ((HudState()), (Hud{true, true, false, false}));
    // Their deaths run the section check as usual.
    EXPECT_TRUE(RunUntil([&] { return player->isMove; }, 70));
}

TEST_F(GameFlowTest, ACheckLeftOverFromTheLastSectionDoesNotCountALostLevelAsWon) {
    logic->StartAction();
    // Jumps straight to the last section, index 3 of 4, where a passing check would win the level.
    // The check is requested before the loss and comes due after it.
    level().currentSection = level().sectionCount() - 1;
    logic->CheckDoneTask(1);
    EnemyAt(0, 0)->PlayerDead();
    // Long enough for the one-second check to come due while the level is already lost.
    Frames(90);
    EXPECT_FALSE(logic->isDoneTask);
    // The level number rises only after a win, so staying at 1 confirms that the late check left
    // no trace.
    logic->NextGame();
    EXPECT_EQ(ui->Level(), 1);
}

TEST_F(GameFlowTest, NextStageAndTheCheckDoNothingOutsidePlay) {
    logic->NextStage();
    logic->CheckDoneTask();
    EXPECT_FALSE(player->isMove);
    EXPECT_FALSE(logic->isDoneTask);
}

TEST_F(GameFlowTest, WinningLevelTenRearrangesTheFirstWorldBeforeLevelEleven) {
    World& world = *progression->worlds[0];
    // An enemy template serves as the marker because its pointer differs from that of the level
    // template; only the pointers are compared.
    const auto marker = Assets::Load<Template>("levels/training_enemy.json");
    progression->addLevel = marker;
    ui->SetLevel(10);
    WinLevel();
    // Slot 8, the ninth, must still be unchanged after the win: the rearrangement belongs to
    // NextGame, not to the victory itself.
    EXPECT_NE(world.levels[8].get(), marker.get());
    logic->NextGame();
    EXPECT_EQ(world.levels[8].get(), marker.get());
    EXPECT_EQ(ui->Level(), 11);
}

TEST_F(GameFlowTest, ABonusLevelKeepsTheLevelNumberUntilTheMapClearsTheFlag) {
    progression->exclusiveWorld = progression->worlds[0];
    ui->SetLevel(5);
    WinLevel();
    progression->map->isExclusiveLevel = true;  // the offer was taken
    logic->NextGame();
    EXPECT_EQ(ui->Level(), 5);
    EXPECT_TRUE(logic->isGame);  // a bonus level starts at once
    // Won: the map after it clears the flag before Next.
    logic->isGame = false;
    logic->isDoneTask = true;
    progression->map->isExclusiveLevel = false;
    logic->NextGame();
    EXPECT_EQ(ui->Level(), 6);
    EXPECT_EQ(store->save.level, 6);
}

class GameFlowStartTest : public FlowSceneFixture {};

TEST_F(GameFlowStartTest, ASavedLevelAboveTenRearrangesTheFirstWorldAtOnce) {
    struct Case {
        int savedLevel;
        bool isRearranged;
    };
    // The two cases sit on either side of the limit: 10 leaves the world alone, 11 rearranges it.
    for (const Case c : {Case{10, false}, Case{11, true}}) {
        Build();
        store->Load();
        // The save is changed between Build and the first frame, because the flow reads it during
        // that frame.
        store->save.level = c.savedLevel;
        store->save.levelId = c.savedLevel;
        const auto marker = Assets::Load<Template>("levels/training_enemy.json");
        progression->addLevel = marker;
        Frames(1);
        EXPECT_EQ(progression->worlds[0]->levels[8].get() == marker.get(), c.isRearranged) << c.savedLevel;
        EXPECT_EQ(ui->Level(), c.savedLevel);
    }
}

class BossBarTest : public GameFlowTest {
protected:
    // The yard becomes the last section but one.
    void SetUp() override {
        GameFlowTest::SetUp();
        level().isExclusive = true;
        // Removing the bridge at index 2 leaves start, yard and finish, so the yard at index 1 is
        // now last but one.
        level().sections.erase(level().sections.begin() + 2);
    }
};

TEST_F(BossBarTest, OpensOnTheFirstSpawnThatHoldsAnEnemy) {
    Section& yard = *level().sections[1];
    Enemy* second = yard.enemySpawns[1].enemy.get();
    yard.enemySpawns[0].enemy->Destroy();
    // With the reference cleared, the first spawn counts as empty and the bar has to move on to
    // the second.
    yard.enemySpawns[0].enemy = nullptr;
    EnterYard();
    ASSERT_TRUE(ui->bossLive->isActive);
    EXPECT_EQ(ui->bossLive->mobParameter.get(), second->mobParameter.get());
}

TEST_F(BossBarTest, IsSkippedWhenTheEnemyHasNoHitZoneOnItsFirstChild) {
    Section& yard = *level().sections[1];
    scene->Destroy(*yard.enemySpawns[0].enemy->transform().GetChild(0)->GetComponent<AimMarker>());
    // Gives the destruction a frame to take effect before the yard is entered.
    Frames(1);
    EnterYard();
    EXPECT_FALSE(ui->bossLive->isActive);
}

TEST_F(BossBarTest, ClosesAtTheEndOfPlay) {
    EnterYard();
    ASSERT_TRUE(ui->bossLive->isActive);
    // The bar must close on a loss too, while both yard enemies are still alive.
    EnemyAt(1, 1)->PlayerDead();
    EXPECT_FALSE(ui->bossLive->isActive);
}

TEST_F(GameFlowTest, LevelAndMoneyStopAtTheLargestIntInsteadOfWrapping) {
    // Both can come from a saved file at the end of the range.
    ui->SetMoney(INT_MAX - 10);
    // The plain sum would pass INT_MAX by 990, and signed overflow is undefined in C++, so the
    // total must be capped before adding.
    ui->AddMoney(1000);
    EXPECT_EQ(ui->Money(), INT_MAX);
    ui->SetLevel(INT_MAX);
    WinLevel();
    // The level is already INT_MAX, so even the usual step of one has to be held back.
    logic->NextGame();
    EXPECT_EQ(ui->Level(), INT_MAX);
    EXPECT_EQ(store->save.level, INT_MAX);
    EXPECT_EQ(store->save.money, INT_MAX);
}

}  // namespace
}  // namespace lf::test
