/*
 * Plays the scene described by the content files through its real buttons, found by path, and
 * checks what the player would see. A test calls Launch, taps, runs frames until a panel or flag
 * appears, and reads texts and visibility; a second Launch over the same directory shows what was
 * saved. Nothing is launched in SetUp, so a test can put files in the data directory beforehand.
 * The last test walks the HUD tree and checks that its buttons have listeners.
 */
#include <gtest/gtest.h>

#include <string>

#include "../collection/GameSceneFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TextFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/collection/ArmsManager.h"
#include "game/collection/CurrencyUnit.h"
#include "game/collection/ItemGroup.h"
#include "game/persistence/Parameter.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/GameTypes.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/levels/Level.h"
#include "game/levels/Section.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Player.h"

namespace lf::test {
namespace {

// The game as content/scenes/game.json has it, played through its own
// buttons. Each Launch() is one launch of the game over the same data directory.
class GameSceneTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Log::SetQuiet(true);
    }
    // A missing object fails the test rather than counting as hidden.
    bool isShown(const std::string& path) const { return Find(path).activeInHierarchy(); }
    // Reads the text whether or not the object is visible. The object must carry a Text, as the
    // component is dereferenced unchecked.
    std::string TextOf(const std::string& path) const { return Find(path).GetComponent<Text>()->text; }
    void KillSection(int section) const {
        for (EnemySpawn& spawn : logic().gameLevel->sections[static_cast<size_t>(section)]->enemySpawns) {
            // Some spawns may hold no enemy. Setting life to zero runs the normal death handling,
            // which the section check depends on.
            if (spawn.enemy) spawn.enemy->mobParameter->SetLive(0);
        }
    }
    // Clears every section in turn, as a player does, whatever the level's length.
    void WinByKillingEveryone() {
        ASSERT_TRUE(logic().isGame);
        Level& level = *logic().gameLevel;
        // The last section is left out because reaching it ends the level: with four sections, j
        // runs over 0, 1 and 2.
        for (int j = 0; j + 1 < level.sectionCount(); ++j) {
            // Enemies are killed only once the player stands still in their section, so the kills
            // follow the order of real play.
            ASSERT_TRUE(RunUntil([&] { return level.currentSection == j && !logic().player->isMove; }));
            KillSection(j);
        }
        // Requires play to have ended as well, so the caller does not look for reward panels too
        // early.
        ASSERT_TRUE(RunUntil([&] { return logic().isDoneTask && !logic().isGame; }));
    }
};

TEST_F(GameSceneTest, ANewPlayerSeesTheMenuOfLevelOneAndATapStartsPlay) {
    Launch();
    EXPECT_EQ(TextOf("/Hud/LevelPanel/Caption"), "关卡 1");
    EXPECT_EQ(TextOf("/Hud/Money/Counter/Amount"), "0");
    EXPECT_TRUE(isShown("/Hud/LevelPanel/Menu"));
    EXPECT_FALSE(logic().isGame);
    // The save file is there right after the first launch, before anything has been played.
    EXPECT_TRUE(TextFile::Exists(dir.path() / "Save" / "Save.save"));
    Tap("/Hud/StartArea");
    EXPECT_TRUE(logic().isGame);
    // The tap changes the flags at once, but the panel needs a frame to show its Game part.
    Frames(1);
    EXPECT_TRUE(isShown("/Hud/LevelPanel/Game"));
}

TEST_F(GameSceneTest, TheSceneDressesThePlayerThroughItsArmsHookAndHandsHimTheCollectionsWhip) {
    Launch();
    ASSERT_EQ(logic().armsManager->onSelectArms.persistent().size(), 1u);
    EXPECT_TRUE(logic().player->gameArms);
    EXPECT_EQ(logic().player->WeaponName(), "whip_base");
    EXPECT_EQ(logic().weaponManager->weaponGroups.size(), 2u);
}

TEST_F(GameSceneTest, TheSkinShopOpensFromTheMenuWithATabPerGroupAndACardPerSkin) {
    Launch();
    // Looks the arms up on every call, because choosing a skin may replace the object behind
    // gameArms.
    auto worn = [&] { return logic().player->gameArms->parameter->name; };
    EXPECT_EQ(worn(), "arms_default");
    Tap("/Hud/SkinButton");
    EXPECT_TRUE(isShown("/Hud/SkinShop"));
    size_t cards = 0;
    // Cards are summed over the groups, so the 13 below holds however they are divided among the
    // three tabs.
    for (const auto& group : logic().armsManager->itemGroups) cards += group->items.size();
    EXPECT_EQ(logic().armsManager->itemGroups.size(), 3u);
    EXPECT_EQ(cards, 13u);
    EXPECT_TRUE(isShown("/Hud/SkinShop/Panel/Pages/arms_group_hands_page/arms_hand_tan"));
    EXPECT_TRUE(isShown("/Hud/SkinShop/Panel/Draw"));
    Tap("/Hud/SkinShop/Panel/Tabs/arms_group_armor");
    // Opening a tab is enough to change what the player wears; no card has been tapped.
    EXPECT_EQ(worn(), "arms_armor_iron");
    EXPECT_FALSE(isShown("/Hud/SkinShop/Panel/Pages/arms_group_hands_page"));
    Tap("/Hud/SkinShop/Panel/Close");
    EXPECT_FALSE(isShown("/Hud/SkinShop"));
    Tap("/Hud/StartArea");
    // The shop can be opened from the menu only, so its button must go when play starts.
    EXPECT_FALSE(isShown("/Hud/SkinButton"));
}

TEST_F(GameSceneTest, WinningOpensTheMoneyPileWhosePanelLeadsToLevelTwo) {
    Launch();
    Tap("/Hud/StartArea");
    WinByKillingEveryone();
    ASSERT_TRUE(logic().gameLevel->treasure);
    EXPECT_EQ(logic().gameLevel->treasure->name, "Money");
    const std::string take = "/Hud/Rewards/MoneyPanel/Card/Take";
    const std::string noThanks = "/Hud/Rewards/MoneyPanel/Card/Double/NoThanks";
    // The plain button shows without a video; with one, the no-thanks link under the video button.
    ASSERT_TRUE(RunUntil([&] { return isShown(take) || isShown("/Hud/Rewards/MoneyPanel/Card/Double"); }, 300));
    EXPECT_TRUE(isShown("/Hud/EndScreens/Completed"));
    EXPECT_FALSE(isShown("/Hud/EndScreens/Completed/Next")) << "the panel carries the level on, not Next";
    EXPECT_EQ(TextOf("/Hud/EndScreens/Completed/Caption"), "关卡 1已完成");
    EXPECT_EQ(TextOf("/Hud/Rewards/MoneyPanel/Card/Amount"), "150");
    Frames(120);  // the no-thanks link fades in
    // Which button exists depends on whether a video is available, so the test takes the one on
    // screen. Both give the plain, undoubled amount.
    Tap(isShown(take) ? take : noThanks);
    // The unlock panel fills the next group, then waits for the player to go on.
    const char* next = "/Hud/UnlockPanel/Card/Next";
    const char* skip = "/Hud/UnlockPanel/Card/Add20/Skip";
    ASSERT_TRUE(RunUntil([&] { return isShown(next) || isShown(skip); }, 300));
    // Waits on purpose without tapping, to show that the panel stays until the player acts.
    Frames(60);
    EXPECT_TRUE(isShown("/Hud/EndScreens/Completed")) << "nothing moves on by itself";
    Tap(isShown(next) ? next : skip);
    ASSERT_TRUE(RunUntil([&] { return isShown("/Hud/Map/Next"); }, 600));
    // The panel offers 150, but the payout is in eight equal whole coins: 150 / 8 is 18.75, cut to
    // 18, and 8 * 18 gives 144.
    EXPECT_EQ(UiManager::ins->Money(), 144);  // 8 coins of 18
    // The level number is still 1 on the map; it rises only after Next.
    EXPECT_EQ(UiManager::ins->Level(), 1);
    Tap("/Hud/Map/Next");
    ASSERT_TRUE(RunUntil([&] { return UiManager::ins->Level() == 2; }, 120));
    // The level changes while the transition is running, so the completed screen may take some
    // frames more to go.
    ASSERT_TRUE(RunUntil([&] { return !isShown("/Hud/EndScreens/Completed"); }, 120));
    EXPECT_EQ(TextOf("/Hud/LevelPanel/Caption"), "关卡 2");
    EXPECT_FALSE(logic().isGame);
}

TEST_F(GameSceneTest, LosingShowsTheFailedScreenAndTryingAgainReplaysTheLevel) {
    Launch();
    Tap("/Hud/StartArea");
    // Called on the enemy, this makes the player lose without waiting for an attack.
    logic().gameLevel->sections[0]->enemySpawns[0].enemy->PlayerDead();
    ASSERT_TRUE(RunUntil([&] { return isShown("/Hud/EndScreens/Failed/TryAgainAd"); }, 120));
    // The offer to revive is absent here, leaving the try-again button as the way on.
    EXPECT_FALSE(isShown("/Hud/EndScreens/Failed/Revive"));
    EXPECT_EQ(TextOf("/Hud/EndScreens/Failed/Caption"), "关卡 1失败");
    Tap("/Hud/EndScreens/Failed/TryAgainAd");
    ASSERT_TRUE(RunUntil([&] { return logic().player->isLive; }, 120));
    EXPECT_EQ(UiManager::ins->Level(), 1);
    EXPECT_FALSE(logic().isGame);
}

TEST_F(GameSceneTest, MoneySoundAndHapticsSurviveARestart) {
    Launch();
    UiManager::ins->AddMoney(250);
    Tap("/Hud/Settings/Button");
    ASSERT_TRUE(isShown("/Hud/Settings/Panel"));
    Tap("/Hud/Settings/Panel/Sound");
    Tap("/Hud/Settings/Panel/Haptics");
    EXPECT_FALSE(UiManager::ins->IsSound());
    // Starts the game again over the same directory, so the values below can only have come from
    // the save file.
    Launch();
    EXPECT_EQ(UiManager::ins->Money(), 250);
    EXPECT_EQ(TextOf("/Hud/Money/Counter/Amount"), "250");
    EXPECT_FALSE(UiManager::ins->IsSound());
    // Both the UI's answer and the global switch are checked, as the saved choice has to reach the
    // sound code too.
    EXPECT_FALSE(Sound::isSound);
    EXPECT_EQ(SaveSystem::ins->save.hapticType, 1);
    // One tap on the haptics button leads to type 1, which still counts as enabled.
    EXPECT_TRUE(Haptics::isEnabled());
}

// The missions card covers the HUD's counter, so the screen carries its own,
// kept in step with the money like the first.
TEST_F(GameSceneTest, TheMissionsScreenShowsTheMoneyInShortForm) {
    Launch();
    UiManager::ins->AddMoney(12500);
    Tap("/Hud/MissionButton");
    ASSERT_TRUE(isShown("/Hud/Missions"));
    EXPECT_TRUE(isShown("/Hud/Missions/Money"));
    // 12500 is shown in thousands with one decimal, hence 12.5K.
    EXPECT_EQ(TextOf("/Hud/Missions/Money/Amount"), "12.5K");
    Launch();
    // The screen is not opened after this launch: its counter must be filled from the saved money
    // at start, before any change of the amount.
    EXPECT_EQ(TextOf("/Hud/Missions/Money/Amount"), "12.5K");
}

TEST_F(GameSceneTest, ACorruptedSaveIsKeptAsideAndTheGameStillStarts) {
    // No launch has happened yet, so the folder has to be made before the broken file can be
    // written.
    TextFile::CreateDirectories(dir.path() / "Save");
    TextFile::WriteAtomic(dir.path() / "Save" / "Save.save", "not a save at all");
    Launch();
    // The unreadable content is preserved unchanged under a second name, while the game itself
    // goes on with a new record at level 1.
    EXPECT_EQ(TextFile::Read(dir.path() / "Save" / "Save.save.bad"), "not a save at all");
    EXPECT_EQ(UiManager::ins->Level(), 1);
    EXPECT_EQ(TextOf("/Hud/LevelPanel/Caption"), "关卡 1");
}

// A shown button that does nothing leaves the player stuck on a screen.
TEST_F(GameSceneTest, EveryButtonTheHudCanShowDoesSomething) {
    Launch();
    // Walks the tree with an explicit stack and does not look at visibility, so buttons on closed
    // panels are checked as well.
    std::vector<Transform*> open = {&Find("/Hud").transform()};
    int buttons = 0;
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (Transform* child : t->children()) open.push_back(child);
        const Button* button = t->GetComponent<Button>();
        if (!button) continue;
        ++buttons;
        EXPECT_GT(button->onClick.listenerCount(), 0u) << t->gameObject().name;
    }
    // Without this, a HUD in which no button was found would pass the loop above unnoticed.
    EXPECT_GT(buttons, 0);
    const UiManager& ui = *UiManager::ins;
    // Goes through the buttons that UiManager refers to by field. A field left empty is allowed,
    // but one that is set must lead to an object with a Button and a listener.
    for (const auto* go : {&ui.buttonNext2Go, &ui.buttonNext2RVGo, &ui.buttonSellGo, &ui.buttonSellRVGo,
                           &ui.buttonTryAgainAdGo, &ui.buttonTryAgainRVGo}) {
        if (!*go) continue;
        const Button* button = (*go)->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << (*go)->name;
        EXPECT_GT(button->onClick.listenerCount(), 0u) << (*go)->name;
    }
}

}  // namespace
}  // namespace lf::test
