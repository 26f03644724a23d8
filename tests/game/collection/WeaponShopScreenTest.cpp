/*
 * Plays the shop and the unlock panel in the real game scene, mostly by tapping buttons by path
 * and then checking what is visible. Launch has to come first, since the helpers reach the shop
 * through the running scene. The shop tests open the panel and follow cards, draws and arrows; the
 * unlock panel tests let a won level's money finish and follow the fill to its end. What the
 * unlock panel shows depends on whether a rewarded video is available, so those tests ask for this
 * and expect the matching buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/WeaponGroup.h"
#include "game/collection/WeaponItem.h"
#include "game/collection/WeaponManager.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressionManager.h"
#include "game/persistence/Parameter.h"
#include "game/services/AdsManager.h"
#include "game/weapons/Weapon.h"

namespace lf::test {
namespace {

// The shop and the unlock panel of content/scenes/game.json, touched through their buttons.
class WeaponShopScreenTest : public GameSceneFixture {
protected:
    WeaponManager& shop() const { return *logic().weaponManager; }
    // Dereferences both lookups without a check, so the group and the item id must exist.
    WeaponItem& Item(int group, int id) const { return *shop().Group(group)->FindItem(id); }
    // Walks up from the object to the root, putting each name in front, so a Close below Card,
    // Shop and Hud gives /Hud/Shop/Card/Close. That is the form Tap takes.
    std::string PathOf(const GameObject& g) const {
        std::string path;
        for (const GameObject* at = &g; at; at = at->ParentObject()) path = "/" + at->name + path;
        return path;
    }
    // A reference that is not set counts as hidden, and so does an active object below an inactive
    // parent.
    bool isShown(const Ref<GameObject>& go) const { return go && go->activeInHierarchy(); }
    void OpenShop() {
        Tap("/Hud/ShopButton");
        // A failed assertion here leaves this helper but not the calling test, which goes on with
        // its next line.
        ASSERT_TRUE(isShown(shop().wmPanelGo));
    }
    // What follows a won level's money, up to the end of the fill.
    void FillAfterAWonLevel() {
        ui().EndAddMoneyAction();
        // The start of the fill must be waited for before its end. The flag is still down right
        // after the money ends, so waiting for the end alone would succeed at once.
        ASSERT_TRUE(RunUntil([&] { return shop().isAnimUnlock; }));
        ASSERT_TRUE(RunUntil([&] { return !shop().isAnimUnlock; }));
        Frames(2);
    }
};

TEST_F(WeaponShopScreenTest, EachCardShowsItsWhipsStateWithPictureLockAndTick) {
    Launch();
    // A whip won earlier and chosen since; the rest of the group still to win.
    Item(0, 2).MakeOwned();
    shop().SelectWeapon(2);
    OpenShop();
    struct Case {
        int id;
        bool isLocked, isTicked;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, false}};
    for (const Case& c : cases) {
        // A card's look follows from two facts: whether its whip is owned, and whether it is the
        // chosen one. Item 0 is owned but not chosen, so it shows neither lock nor tick.
        WeaponItem& item = Item(0, c.id);
        SCOPED_TRACE(item.weapon->Name());
        ASSERT_TRUE(item.iconIm && item.lockGo && item.checkGo);
        EXPECT_EQ(item.iconIm->sprite.path(), "ui/icons/" + item.weapon->Name() + ".png") << "every card shows its whip's drawn icon";
        EXPECT_EQ(item.iconIm->color, c.isLocked ? item.lockIconCol : item.unlockIconCol) << "a locked whip is a silhouette";
        // Without a cutoff above 0, the next check could not tell a locked card from an unlocked
        // one.
        EXPECT_GT(item.lockIconCutoff, 0.0f);
        EXPECT_EQ(item.iconIm->alphaCutoff, c.isLocked ? item.lockIconCutoff : 0.0f) << "cut out without its sparks";
        EXPECT_EQ(isShown(item.lockGo), c.isLocked);
        EXPECT_EQ(isShown(item.checkGo), c.isTicked);
        EXPECT_EQ(item.panelIm->color, c.isTicked ? item.selectPanelCol : item.unselectPanelCol);
    }
    // A locked card answers a tap with the refusal; an owned one equips.
    Tap(PathOf(Item(0, 1).gameObject()));
    // The refused tap must leave the earlier choice on item 2.
    EXPECT_TRUE(Item(0, 2).isSelect());
    Tap(PathOf(Item(0, 0).gameObject()));
    EXPECT_TRUE(Item(0, 0).isSelect());
    EXPECT_EQ(logic().player->gameWeapon->Name(), "whip_base");
}

TEST_F(WeaponShopScreenTest, TheShopButtonsBadgeLightsWhenADrawCanBePaid) {
    Launch();
    // The price is read from the content, so the rows hold for whatever it is set to. Money equal
    // to the price leaves the badge dark, and one more lights it.
    const int price = shop().Group(0)->unlockMoney;
    struct Case {
        int money;
        bool isLit;
    } cases[] = {{0, false}, {price, false}, {price + 1, true}};
    for (const Case& c : cases) {
        ui().SetMoney(c.money);
        EXPECT_EQ(isShown(shop().alertGo), c.isLit) << c.money;
    }
    EXPECT_TRUE(isShown(shop().buttonShopGo));
    OpenShop();
    // Opening the panel hides the menu's button and closing it brings the button back, so the two
    // are not on screen together.
    EXPECT_FALSE(isShown(shop().buttonShopGo)) << "the menu's button waits behind the open shop";
    EXPECT_EQ(shop().buttonUnlockMoneyTextUI->text, std::to_string(price));
    Tap("/Hud/Shop/Card/Close");
    EXPECT_FALSE(isShown(shop().wmPanelGo));
    EXPECT_TRUE(isShown(shop().buttonShopGo));
}

TEST_F(WeaponShopScreenTest, ADrawPaidThroughTheButtonHighlightsCandidatesAndEndsOnTheWinner) {
    Launch();
    // The draw costs 500 here, as 600 goes down to 100.
    ui().SetMoney(600);
    OpenShop();
    Tap("/Hud/Shop/Card/Draw");
    ASSERT_TRUE(shop().isUnlockItemRandomAnim);
    EXPECT_EQ(ui().Money(), 100);
    int highlighted = 0;
    ASSERT_TRUE(RunUntil([&] {
        // Ticks move from card to card during the run, so they are sampled inside the wait. The
        // value latches at 1 once a candidate has been seen ticked. Item 0 is left out because it
        // is owned from the start.
        for (int id = 1; id < 4; ++id) highlighted = std::max(highlighted, isShown(Item(0, id).checkGo) ? 1 : 0);
        return !shop().isUnlockItemRandomAnim;
    }));
    EXPECT_EQ(highlighted, 1) << "the highlight runs over the candidates";
    int owned = 0;
    for (int id = 1; id < 4; ++id) {
        if (!Item(0, id).isOwned()) continue;
        ++owned;
        EXPECT_TRUE(isShown(Item(0, id).checkGo)) << "the winner ends ticked";
        EXPECT_FALSE(isShown(Item(0, id).lockGo));
    }
    // Exactly one whip may be won per payment, whichever of the three it is.
    EXPECT_EQ(owned, 1);
}

TEST_F(WeaponShopScreenTest, ArrowsMovePastLockedGroupsToTheNextOneShown) {
    Launch();
    OpenShop();
    Tap("/Hud/Shop/Card/Next");
    // Group 1 is still locked, so the arrow finds no other group to move to.
    EXPECT_EQ(shop().GetSelectedGroupId(), 0) << "the only group that can be shown stays";
    shop().Group(1)->MakeOwned();
    Tap("/Hud/Shop/Card/Next");
    EXPECT_EQ(shop().GetSelectedGroupId(), 1);
    // Just the selected group's panel is visible; the one left behind has to be hidden.
    EXPECT_TRUE(isShown(shop().Group(1)->weaponGroupPanelGo));
    EXPECT_FALSE(isShown(shop().Group(0)->weaponGroupPanelGo));
    EXPECT_EQ(logic().player->gameWeapon->Name(), "whip_bubble") << "the group's remembered whip is in hand";
    Tap("/Hud/Shop/Card/Prev");
    EXPECT_EQ(shop().GetSelectedGroupId(), 0);
}

TEST_F(WeaponShopScreenTest, TheUnlockPanelFillsTheGroupsPictureAndWaitsForThePlayer) {
    Launch();
    FillAfterAWonLevel();
    WeaponGroup& filled = *shop().Group(1);
    // The first won level adds 25 to an empty group 1. Text and picture are measured against the
    // limit of 90, so 25 / 90 is about 0.278 and the text rounds it to 28%.
    EXPECT_EQ(filled.parameter->progress, 25);
    EXPECT_EQ(shop().unlockTextUi->text, "28%") << "25 of 90 points";
    EXPECT_EQ(shop().iconUnlockIm->sprite.path(), "ui/icons/group_1.png");
    EXPECT_EQ(shop().progressUnlockIm->sprite.path(), "ui/icons/group_1.png");
    EXPECT_NEAR(shop().progressUnlockIm->fillAmount, 25.0f / 90.0f, 1e-4f);
    EXPECT_FALSE(isShown(shop().equipButtonGo)) << "the group is not reached yet";
    EXPECT_TRUE(isShown(shop().progessGo));
    const bool isVideo = AdsManager::IsRewardedVideoAvailable();
    // The two ways on exclude each other: the plain button without a video, the offer of extra
    // points with one.
    EXPECT_EQ(isShown(shop().buttonNextGo), !isVideo);
    EXPECT_EQ(isShown(shop().buttonAdd20RVGo), isVideo);
    // The panel holds the chain until the player goes on.
    Frames(120);
    EXPECT_TRUE(shop().unlockPanelAnim->GetBool("isActive"));
    // The tap has to use the button that is shown in this run, and both must close the panel.
    Tap(isVideo ? "/Hud/UnlockPanel/Card/Add20/Skip" : "/Hud/UnlockPanel/Card/Next");
    EXPECT_FALSE(shop().unlockPanelAnim->GetBool("isActive"));
    EXPECT_FALSE(isShown(shop().buttonNextGo));
    EXPECT_FALSE(isShown(shop().buttonAdd20RVGo));
}

TEST_F(WeaponShopScreenTest, AReachedGroupOffersEquipForAVideoAndTakingItEquipsItsWhip) {
    Launch();
    // Set 10 short of the limit, so the level's 25 would overshoot to 105 and has to be cut to 90.
    shop().Group(1)->parameter->progress = 80;
    FillAfterAWonLevel();
    EXPECT_EQ(shop().Group(1)->parameter->progress, 90) << "the fill stops at the band";
    EXPECT_EQ(shop().unlockTextUi->text, "100%");
    EXPECT_TRUE(shop().unlockPanelAnim->GetBool("isUnlock"));
    // Unlike the unfinished fill, a reached group shows the way on whether or not a video is
    // available. Availability decides just the equip button.
    EXPECT_TRUE(isShown(shop().buttonNextGo)) << "once reached the panel offers the way on";
    EXPECT_EQ(isShown(shop().equipButtonGo), AdsManager::IsRewardedVideoAvailable());
    shop().Equip();  // what the video's reward calls
    EXPECT_TRUE(shop().Group(1)->parameter->isUnlock());
    EXPECT_EQ(logic().player->gameWeapon->Name(), "whip_bubble");
    EXPECT_FALSE(shop().unlockPanelAnim->GetBool("isActive"));
    EXPECT_FALSE(isShown(shop().buttonNextGo)) << "no way on is left behind on the closed panel";
    const Map& map = *logic().progressionManager->map;
    // Closing the panel releases the chain of steps after a won level. The map's button appears
    // some frames later, so it is waited for.
    EXPECT_TRUE(RunUntil([&] { return isShown(map.buttonNextGo); })) << "the chain goes on to the world map";
}

}  // namespace
}  // namespace lf::test
