/*
 * Checks three progress displays by setting their inputs and reading back what they show. The bar
 * is reached through the progression manager: a test sets the level number, calls
 * UpdateProgressBar, then reads colours, heights and icons from the units that SetUp built. The
 * panel and the life bar need no manager, so their tests make a bare Scene and call the component
 * directly. Sprites are compared by pointer, so a test can tell which source an icon came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelsFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/ProgressBar.h"
#include "game/levels/ProgressLive.h"
#include "game/levels/ProgressPanel.h"
#include "game/levels/ProgressUnit.h"
#include "game/levels/World.h"
#include "game/mobs/MobParameter.h"

namespace lf::test {
namespace {

// The menu's bar of ten units over a progression whose events are a chest on
// levels 2 and 12, money on level 11 and a boss on level 20.
class ProgressBarTest : public LevelsFixture {
protected:
    void SetUp() override {
        LevelsFixture::SetUp();
        World& world = scene.CreateObject("World").AddComponent<World>();
        world.icon = Assets::Load<Sprite>("ui/world_meadow.sprite.json");
        progression->worlds = {&world};
        // The order here is what Top relies on: index 0 is the boss, 1 the chest and 2 the money.
        progression->progressEvents = {Event("Boss", {20}, "ui/event_boss.sprite.json"),
                                       Event("Chest", {2, 12}, "ui/ad_chest.sprite.json"),
                                       Event("Money", {11}, "ui/event_money.sprite.json")};
        GameObject& canvas = scene.CreateObject("Hud");
        canvas.AddComponent<Canvas>();
        GameObject& g = scene.CreateObject("Bar", &canvas.transform());
        bar = &g.AddComponent<ProgressBar>();
        bar->progressBarGo = &g;
        bar->doneS = Assets::Load<Sprite>("ui/ad_check.sprite.json");
        bar->currentWorldIconIm = &scene.CreateObject("World", &g.transform()).AddComponent<Image>();
        // The three colours differ from each other, so a unit's colour alone tells whether its
        // level is passed, current or still to come.
        bar->prevCol = Vec4(0, 1, 0, 1);
        bar->currentCol = Vec4(1, 1, 1, 1);
        bar->nextCol = Vec4(0, 0, 0, 1);
        bar->heightCurrent = 50;
        bar->heightNoCurrent = 30;
        for (int i = 0; i < ProgressBar::kUnits; ++i) {
            GameObject& u = scene.CreateObject("Unit", &g.transform());
            ProgressUnit& unit = u.AddComponent<ProgressUnit>();
            unit.unitGo = &u;
            unit.unitRt = &u.AddComponent<RectTransform>();
            // The starting height of 10 matches neither 50 nor 30, so a height check passes only
            // if the update wrote it. The width of 40 must survive the update.
            unit.unitRt->SetSizeDelta(Vec2(40, 10));
            unit.unitIm = &u.AddComponent<Image>();
            GameObject& icon = scene.CreateObject("Icon", &u.transform());
            unit.iconGo = &icon;
            unit.iconIm = &icon.AddComponent<Image>();
            // Units are stored in order of creation, and Unit(i) counts on that order.
            bar->progressUnits.push_back(&unit);
        }
        progression->progressBar = bar;
    }
    static ProgressEvent Event(const std::string& name, std::vector<int> levels, const char* top) {
        ProgressEvent e;
        e.name = name;
        e.levels = std::move(levels);
        e.iconTop = Assets::Load<Sprite>(top);
        return e;
    }
    const ProgressUnit& Unit(int i) const { return *bar->progressUnits[static_cast<size_t>(i)]; }
    // Gives null when the icon object is switched off, so a unit that hides its icon reads the
    // same as one with no sprite.
    const Sprite* Icon(int i) const { return Unit(i).iconGo->activeSelf() ? Unit(i).iconIm->sprite.get() : nullptr; }
    // Takes an index into progressEvents, not a level number.
    const Sprite* Top(int event) const { return progression->progressEvents[static_cast<size_t>(event)].iconTop.get(); }

    ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, OnLevelOneTheFirstUnitIsCurrentAndTheOthersComing) {
    SetLevelNumber(1);
    progression->UpdateProgressBar();
    EXPECT_EQ(Unit(0).unitIm->color, bar->currentCol);
    EXPECT_EQ(Unit(0).unitRt->rect().size.y, 50);
    EXPECT_EQ(Unit(0).unitRt->rect().size.x, 40);
    for (int i = 1; i < ProgressBar::kUnits; ++i) {
        EXPECT_EQ(Unit(i).unitIm->color, bar->nextCol) << i;
        EXPECT_EQ(Unit(i).unitRt->rect().size.y, 30) << i;
    }
    // Unit i stands for level i + 1 here, so unit 1 is level 2 and shows the chest, while level 1
    // has no event and no icon.
    EXPECT_EQ(Icon(1), Top(1));
    EXPECT_EQ(Icon(0), nullptr);
    EXPECT_EQ(bar->currentWorldIconIm->sprite.get(), progression->worlds[0]->icon.get());
}

TEST_F(ProgressBarTest, OnLevelThirteenPassedUnitsShowTheDoneMarkButMoneyKeepsItsIcon) {
    // Level 13 lies in the second group of ten, so the units now stand for levels 11 to 20: unit 0
    // is 11, unit 2 is the current 13 and unit 9 is 20.
    SetLevelNumber(13);
    progression->UpdateProgressBar();
    EXPECT_EQ(Unit(0).unitIm->color, bar->prevCol);
    EXPECT_EQ(Unit(1).unitIm->color, bar->prevCol);
    EXPECT_EQ(Unit(2).unitIm->color, bar->currentCol);
    EXPECT_EQ(Icon(0), Top(2));               // money, passed: its own icon
    EXPECT_EQ(Icon(1), bar->doneS.get());     // the chest, collected
    EXPECT_EQ(Icon(2), nullptr);              // no event
    EXPECT_EQ(Icon(9), Top(0));               // the boss to come
}

TEST(ProgressPanelTest, CaptionsAPercentRoundedHalfToEvenOrACount) {
    Scene scene;
    GameObject& g = scene.CreateObject("Panel");
    ProgressPanel& panel = g.AddComponent<ProgressPanel>();
    panel.progressGo = &g;
    panel.progressIm = &scene.CreateObject("Fill").AddComponent<Image>();
    panel.progressTextUi = &scene.CreateObject("Caption").AddComponent<Text>();
    struct Case {
        float value, maxValue;
        const char* caption;
        float fill;
    };
    // Both ties go to the even neighbour: 1/8 is 12.5 and gives 12, 3/8 is 37.5 and gives 38. Only
    // the caption is rounded; the fill keeps the exact share. A maximum of zero gives 0% and an
    // empty fill, whatever the value.
    for (const Case c : {Case{1, 8, "12%", 0.125f}, Case{3, 8, "38%", 0.375f}, Case{1, 3, "33%", 1.0f / 3},
                         Case{8, 8, "100%", 1}, Case{5, 0, "0%", 0}}) {
        panel.SetProgress(c.value, c.maxValue);
        EXPECT_EQ(panel.progressTextUi->text, c.caption) << c.value << "/" << c.maxValue;
        EXPECT_FLOAT_EQ(panel.progressIm->fillAmount, c.fill) << c.value << "/" << c.maxValue;
    }
    panel.SetProgress2(3, 10);
    EXPECT_EQ(panel.progressTextUi->text, "3/10");
    EXPECT_FLOAT_EQ(panel.progressIm->fillAmount, 0.3f);
    EXPECT_EQ(panel.value, 3);
    // Active has to switch a hidden panel back on as well as set its percentage.
    g.SetActive(false);
    panel.Active(2, 4);
    EXPECT_TRUE(g.activeSelf());
    EXPECT_EQ(panel.progressTextUi->text, "50%");
}

TEST(ProgressLiveTest, FollowsTheFirstMobUntilItsLifeRunsOut) {
    Scene scene;
    GameObject& g = scene.CreateObject("Boss");
    ProgressLive& bar = g.AddComponent<ProgressLive>();
    GameObject& view = scene.CreateObject("View", &g.transform());
    // The component sits on the parent of the view, so hiding the view leaves the component's own
    // object active.
    view.SetActive(false);
    bar.progressGo = &view;
    bar.progressIm = &scene.CreateObject("Fill", &view.transform()).AddComponent<Image>();
    MobParameter& boss = scene.CreateObject("Mob").AddComponent<MobParameter>();
    MobParameter& other = scene.CreateObject("Other").AddComponent<MobParameter>();
    boss.SetLive(40);
    other.SetLive(10);
    // The first mob fixes both the target and the maximum of 40. The second call comes while the
    // first mob is still followed and must change neither.
    bar.Active(boss);
    bar.Active(other);
    EXPECT_EQ(bar.mobParameter.get(), &boss);
    EXPECT_EQ(bar.maxParameter, 40);
    // The maximum stays at the life the mob had when the bar was activated, so 20 of 40 fills
    // half.
    boss.SetLive(20);
    bar.Update();
    EXPECT_FLOAT_EQ(bar.progressIm->fillAmount, 0.5f);
    boss.SetLive(0);
    bar.Update();
    EXPECT_FALSE(bar.isActive);
    EXPECT_FALSE(view.activeSelf());
}

}  // namespace
}  // namespace lf::test
