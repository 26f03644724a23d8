/*
 * Wins a level and follows its reward to the next one: the treasure opens its panel, a plain
 * button or a video decides what is granted, money flies in as coins, and the unlock panel and
 * world map lead on to level 2. RewardChainTest builds that game anew with each StartWith call,
 * which has to come before anything touches the treasure or its panel. Two further fixtures reuse
 * the build for a mission's chest screen and for the flying coins on their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../GameContent.h"
#include "AdsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collection/AddItem.h"
#include "game/collection/ChestGem.h"
#include "game/collection/ChestWeapon.h"
#include "game/collection/ChestWeaponUI.h"
#include "game/collection/CurrencyUnitUI.h"
#include "game/collection/OpenChestManager.h"
#include "game/collection/WeaponGroup.h"
#include "game/collection/WeaponGroupsData.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/levels/Level.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressionManager.h"
#include "game/mobs/Coin.h"
#include "game/mobs/MoneyMountain.h"
#include "game/mobs/MoneyMountainUI.h"
#include "game/persistence/Parameter.h"
#include "game/player/Player.h"
#include "game/weapons/Weapon.h"

namespace lf::test {
namespace {

// One owned group holding the base whip (owned) and the electric whip (not
// yet), and a second group, not owned, that the unlock panel fills by 30
// after every level.
constexpr const char* kGroups = R"({
  "unlockPerLevel": [30],
  "groups": [
    {"name": "group_a", "progress": 100, "maxProgress": 100, "isSelect": true, "unlockMoney": 100,
     "items": [{"id": 0, "weapon": "whip_base", "isOwned": true, "isSelect": true},
               {"id": 1, "weapon": "whip_electric"}]},
    {"name": "group_b", "maxProgress": 100, "isGetToUnlock": true, "unlockMoney": 300,
     "items": [{"id": 0, "weapon": "whip_gravity", "isOwned": true, "isSelect": true},
               {"id": 1, "weapon": "whip_bubble"}]}
  ]})";

// The game flow with a treasure of one kind at the finish of every level,
// its reward panel running the content's panel controller, and the weapon
// collection of kGroups. The fly-in has 4 coins, so money comes in as
// whole quarters of an amount.
class RewardChainTest : public AdsFixture {
protected:
    // Picks a matching pair of classes: AddPanel makes the panel and AddUnit the treasure. A new
    // kind needs a branch in both, as any value they do not name ends up as a plain CurrencyUnitUI
    // with a ChestGem.
    enum class Kind { Money, Whip, Gem };

    // Loads content but builds no game. That is left to StartWith, so one test can start several
    // times with different treasures.
    void SetUp() override {
        AdsFixture::SetUp();
        LoadGameContent({"whoosh", "crack", "hit", "zap_swing", "zap", "warp_swing", "warp_hit", "bubble_swing", "bubble_pop"});
    }

    // Each start is a new player: the save of an earlier start is gone.
    void StartWith(std::optional<Kind> kind, bool isBonus = false) {
        // Has to come before the store loads below, or money and unlocks from an earlier case
        // would be read back and spoil the totals.
        std::filesystem::remove_all(dir.path() / "Save");
        // The service outlives a rebuild, and the cases compare its whole list of shown videos.
        service.shownVideos.clear();
        Build();
        store->Load();
        ads().mediationSettings =
            Asset<MediationSettings>(std::make_shared<MediationSettings>(MediationSettings{"test-key"}), "test/ads.json");
        // Whips, groups and treasure are put in place before the first frame, because that frame
        // builds level 1 from them.
        AddWeapons();
        // Without a kind no treasure is added, which gives a level that ends on the completed
        // screen.
        if (kind) progression->currencyUnits = {&MakeUnit(*kind)};
        Frames(1);
        // Set once level 1 is built, as the bonus level's own world is not in this scene.
        progression->map->isExclusiveLevel = isBonus;
    }

    void AddWeapons() {
        GameObject& prefabs = scene->CreateObject("Whips");
        // Made inactive before the whips are created under it, so that none of them is live in the
        // scene and they serve as prefabs.
        prefabs.SetActive(false);
        // These four cover every weapon named in kGroups, whose items refer to whips by name.
        for (const char* kind : {"base", "electric", "gravity", "bubble"}) {
            const auto tpl = Assets::Load<Template>(std::string("weapons/whip/whip_") + kind + ".json");
            weaponManager->weapons.emplace_back(Instantiate(*tpl, &prefabs.transform()).GetComponent<Weapon>());
        }
        weaponManager->groupsData =
            Asset<WeaponGroupsData>(WeaponGroupsData::Parse(kGroups, "test/groups.json"), "test/groups.json");
    }

    // The panel lives in the HUD; the unit's template (inactive, as the
    // scene keeps them) opens it half a second after its opening begins.
    CurrencyUnit& MakeUnit(Kind kind) {
        GameObject& hud = ui->gameObject();
        panelGo = &scene->CreateObject("RewardPanel", &hud.transform());
        panelGo->AddComponent<RectTransform>();
        panelGo->AddComponent<CanvasGroup>();
        auto& anim = panelGo->AddComponent<Animator>();
        anim.controller = Assets::Load<AnimatorController>("ui/reward_panel.controller.json");
        // Keeps the panel moving while the game's own time is slowed or stopped.
        anim.isUnscaledTime = true;
        CurrencyUnitUI& panel = AddPanel(kind);
        panel.panelAnim = &anim;
        panel.currencyTextUI = &scene->CreateObject("Amount", &panelGo->transform()).AddComponent<Text>();
        panel.buttonGo = &scene->CreateObject("Take", &panelGo->transform());
        panel.buttonRVGo = &scene->CreateObject("Double", &panelGo->transform());
        // Both buttons start hidden, since WinToPanel takes the first one to appear as the sign
        // that the panel has finished opening.
        panel.buttonGo->SetActive(false);
        panel.buttonRVGo->SetActive(false);

        GameObject& templates = scene->CreateObject("Rewards");
        templates.SetActive(false);
        GameObject& unitGo = scene->CreateObject("Unit", &templates.transform());
        CurrencyUnit& unit = AddUnit(kind, unitGo);
        unit.name = "Money";  // what every level of the fixture falls back to
        unit.currencyUnitGo = &unitGo;
        unit.currencyUnitUI = &panel;
        unit.timeActiveActionTimer = 0.5f;
        return unit;
    }

    // Adds to panelGo, so MakeUnit has to create that object first. The amounts set here are what
    // the tests count with: 50 for the money pile, tripled to 150 by a video, and 200 for
    // declining the whip.
    CurrencyUnitUI& AddPanel(Kind kind) {
        if (kind == Kind::Money) {
            auto& money = panelGo->AddComponent<MoneyMountainUI>();
            money.addMoney = 50;
            money.XRv = 3;
            return money;
        }
        if (kind == Kind::Whip) {
            auto& chest = panelGo->AddComponent<ChestWeaponUI>();
            chest.addMoney = 200;
            return chest;
        }
        return panelGo->AddComponent<CurrencyUnitUI>();
    }

    static CurrencyUnit& AddUnit(Kind kind, GameObject& g) {
        if (kind == Kind::Money) return g.AddComponent<MoneyMountain>();
        if (kind == Kind::Whip) {
            auto& chest = g.AddComponent<ChestWeapon>();
            // The chest shows its weapon under its own object, so the weapon becomes visible
            // together with the chest.
            chest.weaponParent = &g.transform();
            return chest;
        }
        return g.AddComponent<ChestGem>();
    }

    // Valid once StartWith has run with a kind; without a treasure there is nothing to dereference
    // here or in the helpers below.
    CurrencyUnit& treasure() const { return *logic->gameLevel->treasure; }
    CurrencyUnitUI& panel() const { return *treasure().currencyUnitUI; }
    // Shown means the animator's flag, which flips as soon as opening or closing begins, while the
    // panel's object stays active throughout.
    bool isPanelShown() const { return panel().panelAnim->GetBool("isActive"); }
    bool isTakeShown() const { return panel().buttonGo->activeSelf(); }
    bool isDoubleShown() const { return panel().buttonRVGo->activeSelf(); }
    // Index 1 is group_b, the group still to be unlocked.
    int unlockFill() const { return weaponManager->weaponGroups[1]->parameter->progress; }

    // Wins level 1 and waits for the reward panel's buttons.
    void WinToPanel() {
        // A failed ASSERT leaves just this helper and not the test that called it, so the test's
        // next lines still run. The same goes for the other helpers that assert.
        WinLevel();
        // Waits for either button, as a loaded video brings up Double and its absence brings up
        // Take.
        ASSERT_TRUE(RunUntil([&] { return isTakeShown() || isDoubleShown(); }, 300));
        EXPECT_TRUE(isPanelShown());
    }
    // The chain after the reward goes through the unlock panel, which without
    // a panel of its own grants the fill, and the world map, whose Next plays
    // the transition to level 2.
    void ExpectChainGoesOn() {
        Map& map = *progression->map;
        // The Next button appears after the unlock panel has done its part, so waiting for it
        // covers both steps.
        ASSERT_TRUE(RunUntil([&] { return map.buttonNextGo->activeSelf(); }, 600));
        map.ClickButtonNext();
        ASSERT_TRUE(RunUntil([&] { return ui->Level() == 2; }, 600));
        // One level adds 30 of the 100 that group_b needs, so the group stays locked. A second
        // opening of the unlock panel would add another 30.
        EXPECT_EQ(unlockFill(), 30);
    }
    void PayVideo(bool isPaid) {
        ASSERT_FALSE(service.shownVideos.empty());
        // The service reports the reward under the name of the running video, so this has to come
        // before the close action clears that name.
        if (isPaid) hooks().onRewardedVideoRewarded.Invoke({video().nameEvent, "Reward", 1});
        hooks().onRewardedVideoClosed.Invoke();
        // Longer than the half second between the close and the granting of the reward, so callers
        // can check the outcome at once.
        Seconds(0.6f);
    }

    GameObject* panelGo = nullptr;
};

// No video is on offer here, which is why Take appears and Double does not. The panel closes on
// the press itself, before the first coin has arrived.
TEST_F(RewardChainTest, TheMoneyPileTakenPlainlyFliesItsAmountInAndOpensTheUnlockPanel) {
    StartWith(Kind::Money);
    WinToPanel();
    EXPECT_EQ(panel().currencyTextUI->text, "50");
    EXPECT_TRUE(isTakeShown());
    EXPECT_FALSE(isDoubleShown());
    // The argument tells whether the video button was pressed.
    panel().ClickButton(false);
    EXPECT_FALSE(isPanelShown());
    ExpectChainGoesOn();
    EXPECT_EQ(ui->Money(), 48);  // 4 coins of 12; the remainder is not carried
}

// Paid, the 50 becomes 150, and 150 / 4 gives 37 for each coin, 148 in all. On a bonus level the
// panel already shows 500, and 1500 / 4 is exactly 375. Unpaid, the plain 50 brings 4 * 12 = 48.
TEST_F(RewardChainTest, TheDoubleForVideoGrantsTheMultipliedAmountOnlyWhenTheVideoPays) {
    struct Case {
        bool isBonus;
        bool isPaid;
        std::string shown;
        int money;  // after the video, and after the plain button when it did not pay
    };
    const std::vector<Case> cases{
        {false, true, "50", 148},     // 150 over 4 coins
        {false, false, "50", 48},     // the buttons come back; the plain one takes 50
        {true, true, "500", 1500},    // a bonus level: 50 × 3 × 10
    };
    for (const Case& c : cases) {
        StartWith(Kind::Money, c.isBonus);
        service.isVideoAvailable = true;
        WinToPanel();
        EXPECT_EQ(panel().currencyTextUI->text, c.shown);
        EXPECT_TRUE(isDoubleShown());
        EXPECT_FALSE(isTakeShown());
        panel().ClickButton(true);
        EXPECT_EQ(service.shownVideos, std::vector<std::string>{"money_x2"});
        EXPECT_FALSE(isDoubleShown());
        PayVideo(c.isPaid);
        if (!c.isPaid) {
            // An unpaid video must change nothing: no money arrives and the panel stays up, so the
            // player can still take the plain amount.
            EXPECT_EQ(ui->Money(), 0);
            EXPECT_TRUE(isPanelShown());
            EXPECT_TRUE(isTakeShown()) << "no video left: the plain button comes back";
            panel().ClickButton(false);
        }
        // The money climbs coin by coin, for example 37, 74, 111 and then 148, so the wait is for
        // the exact final sum.
        ASSERT_TRUE(RunUntil([&] { return ui->Money() == c.money; }, 300)) << ui->Money();
        // A bonus level stops here because the world it leads to does not exist in this scene.
        if (!c.isBonus) ExpectChainGoesOn();
    }
}

TEST_F(RewardChainTest, TheVideoButtonWithNoVideoShowsTheNoInternetNoticeAndKeepsThePanel) {
    StartWith(Kind::Money);
    WinToPanel();
    // With no video the panel keeps this button hidden. Showing it by hand reproduces a press made
    // after the video has gone.
    panel().buttonRVGo->SetActive(true);
    panel().ClickButton(true);
    EXPECT_TRUE(ui->noInternetAlarmGo->activeSelf());
    EXPECT_TRUE(isPanelShown());
    EXPECT_TRUE(service.shownVideos.empty());
    EXPECT_EQ(DesignEventCount("ads:rewarded_video:clickButton:money_x2:error"), 1);
}

// The chest offers whip_electric, the one item of the owned group that is still locked. Declining
// pays 200, which splits evenly into 4 * 50, and leaves whip_base in hand; the video unlocks and
// equips the whip and pays no money.
TEST_F(RewardChainTest, TheWeaponChestGivesMoneyWhenDeclinedAndTheWeaponForTheVideo) {
    for (const bool isVideo : {false, true}) {
        StartWith(Kind::Whip);
        service.isVideoAvailable = isVideo;
        WinToPanel();
        // Casting to a reference throws when the treasure is of another class, so a wrong setup
        // ends the test at this line.
        auto& chest = dynamic_cast<ChestWeapon&>(treasure());
        ASSERT_EQ(chest.weaponName, "whip_electric");
        EXPECT_EQ(panel().StringValue(), "whip_electric");
        EXPECT_EQ(panel().currencyTextUI->text, "200");
        ASSERT_TRUE(chest.weapon);
        EXPECT_TRUE(chest.weapon->gameObject().activeInHierarchy());
        Weapon& electric = *weaponManager->GetWeapon("whip_electric");
        if (!isVideo) {
            panel().ClickButton(false);
            ExpectChainGoesOn();
            EXPECT_EQ(ui->Money(), 200);
            EXPECT_FALSE(electric.parameter->isUnlock());
            EXPECT_EQ(player->WeaponName(), "whip_base");
            continue;
        }
        panel().ClickButton(true);
        // The whip is granted and equipped by the close action, before the chain moves on, so the
        // two checks below need no further wait.
        PayVideo(true);
        EXPECT_TRUE(electric.parameter->isUnlock());
        EXPECT_EQ(player->WeaponName(), "whip_electric");
        ExpectChainGoesOn();
        EXPECT_EQ(ui->Money(), 0);
    }
}

// The panel here is the base class, with no amount of its own. Both buttons must still close it
// and lead on, with the money left at 0.
TEST_F(RewardChainTest, TheGemChestsPanelCarriesTheWonLevelOnLikeTheOthers) {
    for (const bool isVideo : {false, true}) {
        StartWith(Kind::Gem);
        service.isVideoAvailable = isVideo;
        WinToPanel();
        panel().ClickButton(isVideo);
        if (isVideo) PayVideo(true);
        EXPECT_FALSE(isPanelShown());
        ExpectChainGoesOn();
        EXPECT_EQ(ui->Money(), 0);
    }
}

// The flag marks a fly-in that ends by closing the chest screen. Still set when the level is won,
// it must not send this reward that way, or the Next button of the map would never appear.
TEST_F(RewardChainTest, AChestScreensMoneyLeftBehindDoesNotTurnTheNextRewardIntoAClosingChest) {
    StartWith(Kind::Gem);
    ui->isAddMoneyOnly = true;  // a mission's money chest was the last fly-in
    WinToPanel();
    panel().ClickButton(false);
    ExpectChainGoesOn();
}

TEST_F(RewardChainTest, ALevelWithoutATreasureShowsTheCompletedScreensOwnWayOn) {
    StartWith(std::nullopt);
    // Created after StartWith, so that it belongs to the interface of the game just built.
    GameObject& next = scene->CreateObject("Next", &ui->gameObject().transform());
    next.SetActive(false);
    ui->buttonNext2Go = &next;
    WinLevel();
    ASSERT_TRUE(RunUntil([&] { return EndScreenState() == "Completed"; }, 120));
    EXPECT_TRUE(next.activeSelf());
}

// The chest screen of a mission reward, on the content's own controller.
class ChestScreenTest : public RewardChainTest {
protected:
    // Starts the game itself, so the tests here do not call StartWith: another start would build a
    // game without the chest screen added below. The money treasure is part of that setup, while
    // the tests open the chest directly.
    void SetUp() override {
        RewardChainTest::SetUp();
        StartWith(Kind::Money);
        GameObject& g = scene->CreateObject("ChestScreen", &ui->gameObject().transform());
        g.AddComponent<RectTransform>();
        g.AddComponent<CanvasGroup>();
        auto& anim = g.AddComponent<Animator>();
        anim.controller = Assets::Load<AnimatorController>("ui/chest_screen.controller.json");
        anim.isUnscaledTime = true;
        chest = &g.AddComponent<OpenChestManager>();
        chest->panelAnim = &anim;
        chest->itemValueTextUi = &scene->CreateObject("Value", &g.transform()).AddComponent<Text>();
        chest->buttonGo = &scene->CreateObject("Take", &g.transform());
        // Hidden at first, because OpenAndTake waits for it to appear as the sign that the chest
        // has opened.
        chest->buttonGo->SetActive(false);
        // Gives the new components a frame to start before a test opens the chest.
        Frames(1);
    }
    bool isOpen() const { return chest->panelAnim->GetBool("isActive"); }
    void OpenAndTake(const AddItem& item) {
        chest->Active(item);
        ASSERT_TRUE(RunUntil([&] { return chest->buttonGo->activeSelf(); }, 180));
        chest->ClickButton();
        // The button goes away with the press, so the same reward cannot be taken twice.
        EXPECT_FALSE(chest->buttonGo->activeSelf());
    }

    OpenChestManager* chest = nullptr;
};

TEST_F(ChestScreenTest, MoneyShowsItsValueWithTheDollarSignAndClosesOnceTheCoinsAreIn) {
    // Hidden beforehand, so the test can tell that the counter is shown for the flight and then
    // put back to its earlier state.
    ui->SetActiveMoney(false);
    OpenAndTake(AddItem(TypeAddItem::Money, {}, "250"));
    EXPECT_EQ(chest->itemValueTextUi->text, "250$");
    EXPECT_TRUE(ui->ActiveMoney()) << "the counter shows while the coins fly";
    ASSERT_TRUE(RunUntil([&] { return !isOpen(); }, 300));
    // The screen shows the full 250, but each of the 4 coins brings 62, so 248 arrive.
    EXPECT_EQ(ui->Money(), 248);
    EXPECT_FALSE(ui->ActiveMoney()) << "the counter goes back as it was";
    EXPECT_EQ(ui->Level(), 1) << "a chest's coins do not go on to the unlock panel";
}

// Two fly-ins at once (a chest's coins still flying when a level reward's
// start) each end in their own way on: the chest screen closes once and the
// unlock panel opens once, not twice.
TEST_F(ChestScreenTest, OverlappingFlyInsEachEndTheirOwnWayOnce) {
    OpenAndTake(AddItem(TypeAddItem::Money, {}, "80"));
    // Makes sure the chest's coins are still in the air; otherwise the second fly-in would not
    // overlap the first.
    ASSERT_TRUE(ui->isFlyingMoney());
    // Started straight on the interface, this one counts as a level reward and ends in the unlock
    // panel.
    ui->AddMoneyAnim(40);
    ASSERT_TRUE(RunUntil([&] { return !ui->isFlyingMoney(); }, 300));
    // Leaves time for a wrongly repeated ending to show, which would raise the fill above 30.
    Seconds(1);
    EXPECT_FALSE(isOpen()) << "the chest's own fly-in closes its screen";
    EXPECT_EQ(unlockFill(), 30) << "the unlock panel opened once";
}

// A value is accepted whole or not at all: 25O must not pay 25, a leading space is refused, a
// negative amount takes nothing away, and 99999999999 does not fit a 32-bit int. The loop reuses
// one screen, so each round also proves that the last one closed it properly.
TEST_F(ChestScreenTest, AMoneyValueThatIsNotANumberGrantsNothingAndStillCloses) {
    for (const char* value : {"25O", "", "-40", "99999999999", " 7"}) {
        OpenAndTake(AddItem(TypeAddItem::Money, {}, value));
        ASSERT_TRUE(RunUntil([&] { return !isOpen(); }, 300)) << value;
        EXPECT_EQ(ui->Money(), 0) << value;
    }
}

// The whip and its group are unlocked when the chest opens, before the button is pressed, so
// ownership does not depend on the press; equipping does. The group's progress jumps from 0
// straight to its maximum of 100.
TEST_F(ChestScreenTest, AWhipAndItsGroupAreOwnedAsTheChestOpensAndEquippedOnTake) {
    WeaponGroup& group = *weaponManager->weaponGroups[1];
    Weapon& bubble = *weaponManager->GetWeapon("whip_bubble");
    chest->Active(AddItem(TypeAddItem::Whip, {}, "whip_bubble"));
    EXPECT_EQ(chest->itemValueTextUi->text, "新武器");
    EXPECT_TRUE(bubble.parameter->isUnlock());
    EXPECT_EQ(group.parameter->progress, group.parameter->maxProgress);
    ASSERT_TRUE(RunUntil([&] { return chest->buttonGo->activeSelf(); }, 180));
    chest->ClickButton();
    EXPECT_EQ(player->WeaponName(), "whip_bubble");
    // No coins fly for a whip, so the screen closes without waiting for a fly-in.
    ASSERT_TRUE(RunUntil([&] { return !isOpen(); }, 120));
}

// The caption still appears and the weapon reference stays empty. The locked electric whip is
// checked to show that no other whip is unlocked in place of the unknown name.
TEST_F(ChestScreenTest, AWhipNamedNowhereOpensWithoutAnIconOrAnUnlock) {
    chest->Active(AddItem(TypeAddItem::Whip, {}, "whip_nowhere"));
    EXPECT_EQ(chest->itemValueTextUi->text, "新武器");
    EXPECT_FALSE(chest->weapon);
    EXPECT_FALSE(weaponManager->GetWeapon("whip_electric")->parameter->isUnlock());
}

// Coins that fly from a rectangle of the HUD into the counter, each adding
// its whole-number share.
class CoinTest : public RewardChainTest {
protected:
    Coin& MakeCoins(int count) {
        GameObject& g = scene->CreateObject("Coins", &ui->gameObject().transform());
        g.AddComponent<RectTransform>();
        // Makes a 40 by 40 rectangle at the given anchored position; the coins, their burst
        // points, the counter and the starting place all come from it.
        auto place = [&](const std::string& name, Vec2 at) -> RectTransform& {
            auto& rt = scene->CreateObject(name, &g.transform()).AddComponent<RectTransform>();
            rt.anchoredPosition = at;
            rt.sizeDelta = {40, 40};
            return rt;
        };
        std::vector<Ref<RectTransform>> units;
        std::vector<Ref<RectTransform>> bursts;
        for (int i = 0; i < count; ++i) {
            units.emplace_back(&place("Coin" + std::to_string(i), {0, 0}));
            // Each coin has the burst point of the same index, so both lists must have equal
            // length. The points lie 20 apart from x = -100, which puts the ninth at 60.
            bursts.emplace_back(&place("Burst" + std::to_string(i), {-100.0f + 20.0f * i, 120}));
        }
        RectTransform& counterRt = place("Counter", {300, 700});
        // Kept in the fixture because StartAnim needs it later; a call to MakeCoins has to come
        // first.
        from = &place("From", {0, -200});
        Coin& coin = g.AddComponent<Coin>();
        coin.coinUnit = units;
        coin.pos1 = bursts;
        coin.pos2 = &counterRt;
        // Called by hand once the lists and the counter are set, so the coin is ready for use
        // before any frame has run.
        coin.Awake();
        return coin;
    }
    RectTransform* from = nullptr;
};

// The shares are 200 / 8 = 25 and 25 / 4 = 6, which add up to 200 and 24. With nine coins nothing
// is added, yet the flight still has to end and release its lock.
TEST_F(CoinTest, EachCoinBringsItsWholeShareAndCoinsPastTheEighthNeverArrive) {
    struct Case {
        int amount;
        int coins;
        int added;
    };
    const std::vector<Case> cases{
        {200, 8, 200},  // shares that divide evenly add up to the amount
        {25, 4, 24},    // the remainder of the division is not carried
        {100, 9, 0},    // the first coin to collect has no flight time and blocks the rest
    };
    for (const Case& c : cases) {
        StartWith(std::nullopt);
        Coin& coin = MakeCoins(c.coins);
        int ends = 0;
        // Attached before the start, so that the end of the flight cannot be missed.
        coin.onEndAddCoin.AddListener([&] { ++ends; });
        // Sets the amount to be shared out; StartAnim then sends the coins off from the given
        // rectangle.
        coin.AddCoinAnim(c.amount);
        coin.StartAnim(*from);
        EXPECT_TRUE(coin.isLockAdd);
        ASSERT_TRUE(RunUntil([&] { return ends == 1; }, 240)) << c.amount << " over " << c.coins;
        EXPECT_FALSE(coin.isLockAdd);
        EXPECT_EQ(ui->Money(), c.added) << c.amount << " over " << c.coins;
        // The static reference must follow to the coin of the current case, since every start
        // makes a new one.
        EXPECT_EQ(Coin::ins.get(), &coin);
    }
}

}  // namespace
}  // namespace lf::test
