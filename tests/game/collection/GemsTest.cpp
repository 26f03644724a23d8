/*
 * Plays the gem collection in the real game scene: pieces turn into owned gems, gems fill slots,
 * one is worn for its boost, and a chest at the end of level 4 hands out a piece. The game is
 * launched before each fixture test, and a second Launch() over the same data directory shows what
 * the save kept. Pieces go in through GemManager or the chest panel, and results are read from
 * live gems, slots and save records. One test without the fixture builds a scene from JSON text to
 * check that bad boosts are refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/ContentError.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/GemManager.h"
#include "game/collection/GemParameter.h"
#include "game/collection/GemSlot.h"
#include "game/collection/ChestGem.h"
#include "game/collection/CollectionTypes.h"
#include "game/collection/CurrencyUnit.h"
#include "game/levels/Level.h"
#include "game/levels/LevelGem.h"
#include "game/mobs/Treasure.h"

namespace lf::test {
namespace {

class GemsTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The base SetUp only prepares content and platform; the helpers below dereference
        // GemManager::ins, so the scene has to exist first.
        Launch();
    }
    GemManager& gems() const { return *GemManager::ins; }
    // The reference belongs to the current scene, so fetch it again after a Launch().
    GemParameter& Gem(int i) const { return *gems().gems[static_cast<size_t>(i)]; }
    bool isSlotShown(int i) const { return gems().gemSlots[static_cast<size_t>(i)]->isShown(); }
    // Reads the stored record, not the live gem. The result of Find is dereferenced unchecked, so
    // the gem must have a record.
    int Saved(int i) const { return SaveSystem::ins->parameters.Find(Gem(i).name)->progress; }
    // Names no gem: the manager picks the receiver, filling gem 0 up to its unlockProgress and
    // then gem 1.
    void Pieces(int count) const {
        for (int i = 0; i < count; ++i) gems().AddGemProgress();
    }
};

TEST_F(GemsTest, EveryGemIsInTheSaveAndEverySlotStartsEmpty) {
    for (size_t i = 0; i < gems().gems.size(); ++i) {
        EXPECT_EQ(Saved(static_cast<int>(i)), 0) << Gem(static_cast<int>(i)).name;
        EXPECT_FALSE(isSlotShown(static_cast<int>(i)));
    }
    EXPECT_EQ(gems().progressTextUi->text, "0/5");
    EXPECT_EQ(GemManager::SelectedBoost().attackDamage, 0);
}

TEST_F(GemsTest, AnOwnedGemFillsItsSlotIsWornAndSurvivesARestart) {
    // Stops one piece short to test the edge: the next piece must both unlock the gem and fill its
    // slot. With an unlockProgress of 1 this adds nothing, and the checks still hold.
    Pieces(Gem(0).unlockProgress - 1);
    EXPECT_FALSE(Gem(0).isUnlock());
    EXPECT_FALSE(isSlotShown(0));
    Pieces(1);
    EXPECT_TRUE(Gem(0).isUnlock());
    EXPECT_TRUE(isSlotShown(0));
    EXPECT_EQ(gems().gemSlots[0]->iconIm->sprite.path(), Gem(0).icon.path());
    EXPECT_FALSE(isSlotShown(1));
    EXPECT_EQ(gems().progressTextUi->text, "1/5");
    // One gem owned out of five: 1 / 5 = 0.2.
    EXPECT_FLOAT_EQ(gems().progressIm->fillAmount, 0.2f);
    EXPECT_EQ(GemManager::SelectedBoost().attackDamage, Gem(0).boost.attackDamage);

    Launch();
    EXPECT_TRUE(Gem(0).isUnlock());
    EXPECT_TRUE(Gem(0).isSelect);
    EXPECT_FALSE(isSlotShown(0)) << "slots start empty";
    // Ownership and selection come back with the save, but the slot shows the gem only once the
    // panel is opened.
    Tap("/Hud/LevelPanel/Menu/GemButton");
    EXPECT_TRUE(isSlotShown(0));
    EXPECT_EQ(Saved(1), 0);
}

TEST_F(GemsTest, OnlyAnOwnedGemCanBeSelectedAndOneAtATime) {
    // The sum of both thresholds is needed, because gem 1 gets nothing until gem 0 is complete.
    Pieces(Gem(0).unlockProgress + Gem(1).unlockProgress);
    ASSERT_TRUE(Gem(1).isUnlock());
    gems().SelectGem(1);
    EXPECT_FALSE(Gem(0).isSelect);
    EXPECT_TRUE(Gem(1).isSelect);
    EXPECT_EQ(GemManager::SelectedBoost().speedAttack, Gem(1).boost.speedAttack);

    gems().SelectGem(3);  // not owned
    EXPECT_FALSE(Gem(3).isSelect);
    EXPECT_TRUE(Gem(1).isSelect);
    gems().ClickEquip();
    EXPECT_TRUE(Gem(0).isSelect);
}

TEST(GemContentTest, ABoostThatWouldTakeAwayIsNamedWithItsField) {
    // No fixture loads the game content here, so the types are registered before the builder meets
    // GemParameter in the JSON.
    RegisterCollectionTypes();
    struct Case {
        const char* boost;
        const char* field;
    };
    // Each case pairs one negative value with a positive one, so the error has to single out the
    // right field.
    for (const Case c : {Case{R"({"speedAttack": -1, "attackDamage": 0.1})", "/boost/speedAttack"},
                         Case{R"({"speedAttack": 0.1, "attackDamage": -0.5})", "/boost/attackDamage"}}) {
        const std::string text = std::string(R"({"name": "G", "components": [{"type": "GemParameter", "name": "ruby", "boost": )") +
                                 c.boost + "}]}";
        Scene other;
        TreeBuilder builder(other, "gems.json");
        try {
            builder.Build(nlohmann::ordered_json::parse(text), nullptr);
            // Reached only when nothing was thrown; without it an accepted negative boost would
            // pass silently.
            ADD_FAILURE() << "accepted " << c.boost;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("gems.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST_F(GemsTest, ThePanelOpensAndClosesOnItsAnimator) {
    Tap("/Hud/LevelPanel/Menu/GemButton");
    Frames(20);
    EXPECT_TRUE(gems().gemPanelAnim->GetBool("isActive"));
    Tap("/Hud/Gems/Card/Close");
    EXPECT_FALSE(gems().gemPanelAnim->GetBool("isActive"));
}

// Level 4 announces a gem: its finish holds the gem chest, whose panel gives
// the first gem its piece as it leaves and carries the level on.
TEST_F(GemsTest, TheGemLevelsChestGivesAPieceAndTheWonLevelGoesOn) {
    ui().SetLevel(4);
    save().isRateUs = true;  // already answered: the rate prompt stays away
    // Launch() destroys the scene, so the level and the flag must be in the file before it.
    SaveSystem::ins->SaveJson();
    Launch();
    ASSERT_TRUE(logic().gameLevel->treasure);
    EXPECT_EQ(logic().gameLevel->treasure->name, "Gem");
    WinLevel();
    ASSERT_TRUE(RunUntil([&] { return isShown("/Hud/Rewards/GemPanel/Card/Take"); }, 600));
    // Still locked while the panel shows: the piece is given after Take is pressed, which is why
    // the unlock is waited for below.
    EXPECT_FALSE(Gem(0).isUnlock());
    // The panel's level gem and the stone rising from the chest are the gem the piece is for.
    LevelGem& shown = *gems().levelGem;
    EXPECT_TRUE(shown.gemAnim->GetBool("isActive"));
    EXPECT_EQ(shown.iconIm->sprite.path(), gems().gemIcons[0].path());
    EXPECT_EQ(gems().levelGemInfoUi->text, Gem(0).info);
    EXPECT_EQ(gems().levelGemCountUi->text, "1/" + std::to_string(Gem(0).unlockProgress));
    const Treasure& chest = *logic().gameLevel->treasure->gameObject().GetComponentInChildren<Treasure>(true);
    ASSERT_EQ(chest.colors.size(), 1u);
    EXPECT_EQ(chest.colors[0], dynamic_cast<const ChestGem&>(*logic().gameLevel->treasure).gemColors[0]);
    Tap("/Hud/Rewards/GemPanel/Card/Take");
    ASSERT_TRUE(RunUntil([&] { return Gem(0).isUnlock(); }, 120));
    EXPECT_TRUE(Gem(0).isSelect) << "the first gem owned is worn";
    EXPECT_EQ(Saved(0), 1);
    EXPECT_FALSE(shown.gemAnim->GetBool("isActive"));
    // Either button proves that the won level went on to the unlock panel.
    EXPECT_TRUE(RunUntil([&] { return isShown("/Hud/UnlockPanel/Card/Next") || isShown("/Hud/UnlockPanel/Card/Add20/Skip"); }, 600));
}

}  // namespace
}  // namespace lf::test
