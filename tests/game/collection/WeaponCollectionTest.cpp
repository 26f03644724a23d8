/*
 * Drives the weapon shop's rules directly through its manager, checking group progress, selection,
 * random draws, the money badge and what reaches the save file. The fixture's Run starts the game
 * on the fixture's stored data, so a second Run within a test stands for a relaunch and shows what
 * was really saved. Tests set up ownership or progress in the live records, call the manager, then
 * compare three views of the result: the live items, the weapon in the player's hand and the saved
 * record. Fills and draws are spread over frames, so their end has to be waited for before the
 * outcome is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CollectionFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/Item.h"
#include "game/collection/UpdateWeaponGroup.h"
#include "game/levels/ProgressPanel.h"

namespace lf::test {
namespace {

using State = TypeGroupState;

// Group ids and item ids in these tests count from 0, in the order of the fixture's content: group
// 0 is group_a with whip_base, whip_electric and whip_flame, group 1 is group_b, group 2 is
// group_c.
class WeaponCollectionTest : public CollectionFixture {
protected:
    // The base set-up has to come before Run, and Run before any test body, because the bodies use
    // the manager at once.
    void SetUp() override {
        CollectionFixture::SetUp();
        Run();
    }
    // Names of the items the current draw can pick from, in the manager's own order. Tests compare
    // the whole list, so a changed order fails as well as a wrong member.
    std::vector<std::string> Candidates() const {
        std::vector<std::string> names;
        for (const auto& i : manager->lockWeaponItems) names.push_back(i->weapon->Name());
        return names;
    }
    // Writes the stored amount directly instead of going through ui->SetMoney, so that the badge
    // test's own ActiveAlert call is what evaluates the new amount.
    void SetMoneyQuietly(int money) { store->save.money = money; }
};

// A group is Locked below the fill limit, Reached from the limit up to one below the maximum, and
// Owned from the maximum on. With a maximum of 100 and an unlockKof of 10 the limit is 90, so 89
// is Locked, 90 and 99 are Reached, and 100 and 120 are Owned.
TEST_F(WeaponCollectionTest, GroupStateAndFillLimitFollowProgressAgainstTheReachedBand) {
    struct Case {
        int progress, maxProgress, unlockKof;
        State state;
        int fillLimit;
    };
    // The last row is the small-number edge: a maximum of 5 gives a limit of 0, so a group with no
    // progress at all already counts as Reached.
    const Case cases[] = {
        {0, 100, 10, State::Locked, 90},   {89, 100, 10, State::Locked, 90},  {90, 100, 10, State::Reached, 90},
        {99, 100, 10, State::Reached, 90}, {100, 100, 10, State::Owned, 90},  {120, 100, 10, State::Owned, 90},
        {74, 100, 25, State::Locked, 75},  {75, 100, 25, State::Reached, 75}, {0, 5, 10, State::Reached, 0},
    };
    WeaponGroup& g = group(1);
    for (const Case& c : cases) {
        g.parameter->progress = c.progress;
        g.parameter->maxProgress = c.maxProgress;
        EXPECT_EQ(g.State(c.unlockKof), c.state) << c.progress << "/" << c.maxProgress << " kof " << c.unlockKof;
        EXPECT_EQ(g.FillLimit(c.unlockKof), c.fillLimit) << c.progress << "/" << c.maxProgress;
    }
}

TEST_F(WeaponCollectionTest, TheGenericGroupViewShowsTheWayToTheBandThenTheChosenWeapon) {
    GameObject& card = scene->CreateObject("Card");
    UpdateWeaponGroup& view = card.AddComponent<UpdateWeaponGroup>();
    view.panelRt = &card.AddComponent<RectTransform>();
    view.iconIm = &scene->CreateObject("Icon", &card.transform()).AddComponent<Image>();
    GameObject& bar = scene->CreateObject("Progress", &card.transform());
    view.progress = &bar.AddComponent<ProgressPanel>();
    view.progress->progressGo = &bar;
    Item& chosen = scene->CreateObject("Chosen").AddComponent<Item>();
    // The type and the weapon are assigned before Initialize, and the item's parameter is read
    // only after it.
    chosen.typeItem = TypeItem::Weapon;
    chosen.weapon = item(1, 0).weapon;
    chosen.Initialize();
    Parameter& record = *group(1).parameter;
    record.icon = Assets::Load<Sprite>("ui/icons/group_1.png");
    // The two pictures must differ, or the icon check below would pass whichever one the view had
    // chosen.
    ASSERT_NE(record.icon.path(), chosen.parameter->icon.path());
    struct Case {
        int progress;
        bool isSelect, isBarShown, isWeaponIcon;
        Vec2 size;
    };
    // The rows vary two independent things. Progress alone decides the bar and the picture,
    // switching at 90, while isSelect alone decides the panel size, 200 by 250 when selected and
    // 175 by 225 when not.
    const Case cases[] = {
        {0, true, true, false, {200, 250}},   {89, false, true, false, {175, 225}},
        {90, true, false, true, {200, 250}},  {100, false, false, true, {175, 225}},
    };
    for (const Case& c : cases) {
        record.progress = c.progress;
        record.maxProgress = 100;
        record.isSelect = c.isSelect;
        view.UpdateInfo(record, &chosen);
        const std::string label = std::to_string(c.progress) + (c.isSelect ? " shown" : "");
        EXPECT_EQ(bar.activeSelf(), c.isBarShown) << label;
        // The bar's numbers matter just while it is visible. It measures the way to the limit, so
        // its maximum is 90 and not the record's 100.
        if (c.isBarShown) {
            EXPECT_EQ(view.progress->value, static_cast<float>(c.progress)) << label;
            EXPECT_EQ(view.progress->maxValue, 90.0f) << label;
        }
        EXPECT_EQ(view.iconIm->sprite.path(), c.isWeaponIcon ? chosen.parameter->icon.path() : record.icon.path()) << label;
        EXPECT_EQ(view.iconIm->color, c.isWeaponIcon ? view.unlockIconCol : view.lockIconCol) << label;
        EXPECT_EQ(view.panelRt->sizeDelta, c.size) << label;
    }
}

TEST_F(WeaponCollectionTest, AFillStopsAtTheBandAndIsSaved) {
    struct Case {
        int start, add, progress;
        std::string percent;
    };
    // The percentage is taken of the limit of 90, not of the maximum of 100: 30 of 90 reads 33%
    // and 45 of 90 reads 50%. In the last two rows the sums 100 and 589 are both cut to 90, which
    // reads 100%.
    const Case cases[] = {{0, 30, 30, "33%"}, {30, 15, 45, "50%"}, {80, 20, 90, "100%"}, {89, 500, 90, "100%"}};
    Text& percent = scene->CreateObject("Percent").AddComponent<Text>();
    manager->unlockTextUi = &percent;
    for (const Case& c : cases) {
        // The start value has to be written before the group is asked for. The third row leaves
        // the group at 90, and a group filled that far is no longer offered for filling.
        group(1).parameter->progress = c.start;
        manager->currentUnlockGroupId = manager->GetUnlockGroupId();
        ASSERT_EQ(manager->currentUnlockGroupId, 1);
        manager->AddUnlock(c.add);
        // AddUnlock starts an animated fill, and isAnimUnlock drops when it is over. Progress,
        // text and file are compared after that.
        ASSERT_TRUE(RunUntil([&] { return !manager->isAnimUnlock; }));
        EXPECT_EQ(group(1).parameter->progress, c.progress) << c.start << " + " << c.add;
        EXPECT_EQ(percent.text, c.percent) << c.start << " + " << c.add;
        EXPECT_EQ(Saved("group_b")->progress, c.progress);
    }
    EXPECT_EQ(group(1).State(manager->unlockKof), State::Reached);
}

TEST_F(WeaponCollectionTest, TheUnlockPanelSkipsGroupsItDoesNotFillAndWithoutAPanelGrantsTheLevelsValue) {
    EXPECT_EQ(manager->GetUnlockGroupId(), 1);
    ui->SetLevel(2);
    // No frames are run after this call: with no panel to animate, level 2's value of 20 is in the
    // record and in the file as soon as it returns.
    manager->ActiveUnlockPanel(true);
    EXPECT_EQ(group(1).parameter->progress, 20);
    EXPECT_EQ(Saved("group_b")->progress, 20);
    group(1).parameter->progress = 90;  // reached: nothing is left to fill, group_c is not filled by the panel
    // The result -1 means that no group is left to fill.
    EXPECT_EQ(manager->GetUnlockGroupId(), -1);
}

TEST_F(WeaponCollectionTest, SelectingAnItemEquipsItAndSelectingAGroupReequipsItsRememberedItem) {
    // Ownership comes first, since selecting an item that is not owned is refused.
    item(0, 1).MakeOwned();
    manager->SelectWeapon(1);
    EXPECT_EQ(Held(), "whip_electric");
    EXPECT_TRUE(Saved("whip_electric")->isSelect);
    EXPECT_FALSE(Saved("whip_base")->isSelect);

    group(2).MakeOwned();
    // The newly owned group has its first item as its remembered choice, so whip_blade is equipped
    // without an item being selected by hand.
    manager->SelectGroup(2);
    EXPECT_EQ(Held(), "whip_blade");
    manager->SelectGroup(0);
    EXPECT_EQ(Held(), "whip_electric");
    EXPECT_TRUE(item(2, 0).isSelect());  // the other group keeps its choice
}

// Covers four refusals: an unowned item, an unknown item id, a locked group and a negative group
// id. Each gives one failure haptic, and comparing the whole file text shows that no record was
// touched.
TEST_F(WeaponCollectionTest, RefusedSelectionsChangeNothing) {
    const std::string before = FileText();
    manager->SelectWeapon(2);  // not owned
    manager->SelectWeapon(7);  // no such item
    manager->SelectGroup(1);   // locked
    manager->SelectGroup(-1);
    EXPECT_EQ(Count(TypeHaptic::Failure), 4);
    EXPECT_EQ(Held(), "whip_base");
    EXPECT_EQ(manager->GetSelectedGroupId(), 0);
    EXPECT_EQ(FileText(), before);
}

// Between the limit and ownership a group can be looked at but not used: the selected group moves
// to 1 while the hand keeps whip_base.
TEST_F(WeaponCollectionTest, AReachedGroupIsShownButTheCarriedWeaponStays) {
    group(1).parameter->progress = 90;
    manager->SelectGroup(1);
    EXPECT_EQ(manager->GetSelectedGroupId(), 1);
    EXPECT_EQ(Held(), "whip_base");
    manager->SelectWeapon(0);  // items of a reached group are not equipped
    EXPECT_EQ(Held(), "whip_base");
}

// A name that is not found must leave the previous choice standing, both live and in the file,
// rather than clear it first and then fail.
TEST_F(WeaponCollectionTest, SelectingByANameOutsideTheCollectionChangesNothingAndSavesNothing) {
    const std::string before = FileText();
    manager->SelectWeapon(std::string("whip_rocket"));
    EXPECT_EQ(manager->GetSelectedGroupId(), 0);
    EXPECT_TRUE(item(0, 0).isSelect());
    EXPECT_EQ(Held(), "whip_base");
    EXPECT_EQ(FileText(), before);
}

// The choice of item is kept per group. Moving to whip_bubble takes the choice from its neighbour
// item(1, 0), while item(0, 0) stays chosen within group 0, whose own group selection is dropped.
TEST_F(WeaponCollectionTest, SelectingByNameMovesToTheWeaponsGroupAndSaves) {
    item(1, 1).MakeOwned();
    manager->SelectWeapon(std::string("whip_bubble"));
    EXPECT_EQ(manager->GetSelectedGroupId(), 1);
    EXPECT_TRUE(item(1, 1).isSelect());
    EXPECT_FALSE(item(1, 0).isSelect());
    EXPECT_TRUE(item(0, 0).isSelect());
    EXPECT_EQ(Held(), "whip_bubble");
    EXPECT_TRUE(Saved("group_b")->isSelect);
    EXPECT_FALSE(Saved("group_a")->isSelect);
}

// Items of locked groups are left out, which is why no group_b whip is listed. Once group 2 is
// owned, whip_explosion joins at the end; whip_blade does not, because it already counts as owned.
TEST_F(WeaponCollectionTest, LockedWeaponsAreThoseNotOwnedInOwnedGroupsInOrder) {
    std::vector<std::string> names;
    for (const auto& w : manager->GetLockWeaponList()) names.push_back(w->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"whip_electric", "whip_flame"}));
    group(2).MakeOwned();
    names.clear();
    for (const auto& w : manager->GetLockWeaponList()) names.push_back(w->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"whip_electric", "whip_flame", "whip_explosion"}));
}

TEST_F(WeaponCollectionTest, ADrawAtExactlyThePriceTakesItAndSavesTheWinnerBeforeTheHighlight) {
    // Exactly the price of group_a, so the draw must be accepted and leave 0.
    ui->SetMoney(100);
    manager->UnlockItemRandom(false);
    EXPECT_EQ(Candidates(), (std::vector<std::string>{"whip_electric", "whip_flame"}));
    ASSERT_TRUE(manager->isUnlockItemRandomAnim);
    // Already in the file while the highlight has not begun.
    EXPECT_EQ(ui->Money(), 0);
    // The winner is random, so it is read back from the file: an item's saved progress of 1 marks
    // it as owned.
    std::string winner;
    for (const char* name : {"whip_electric", "whip_flame"}) {
        if (Saved(name)->progress == 1) winner = name;
    }
    ASSERT_FALSE(winner.empty());
    EXPECT_TRUE(Saved(winner)->isSelect);
    EXPECT_FALSE(Saved("whip_base")->isSelect);
    // The shop is locked while it runs.
    manager->SelectGroup(0);
    manager->ActiveWMP(true);
    // The hand still holds the old whip although the file already names the winner. The equip
    // happens when the highlight ends.
    EXPECT_EQ(Held(), "whip_base");
    ASSERT_TRUE(DrawEnded());
    EXPECT_EQ(Held(), winner);
}

TEST_F(WeaponCollectionTest, ADrawInterruptedByARestartKeepsTheWinnerAndTheMoneyTaken) {
    ui->SetMoney(250);
    manager->UnlockItemRandom(false);
    ASSERT_TRUE(manager->isUnlockItemRandomAnim);
    // Two frames put the restart inside the highlight, after the payment and before the equip.
    Frames(2);
    Run();  // the game is closed mid-highlight and launched again
    EXPECT_EQ(ui->Money(), 150);
    const bool isElectric = item(0, 1).isOwned();
    // The two flags must differ, which means exactly one of the two candidates was won.
    EXPECT_NE(isElectric, item(0, 2).isOwned());
    EXPECT_EQ(Held(), isElectric ? "whip_electric" : "whip_flame");
    EXPECT_FALSE(manager->isUnlockItemRandomAnim);
}

TEST_F(WeaponCollectionTest, ADrawWithOneLockedItemTakesOneStepAndWinsIt) {
    item(0, 1).MakeOwned();
    manager->UnlockItemRandom(true);
    EXPECT_EQ(Candidates(), (std::vector<std::string>{"whip_flame"}));
    // Drops the haptics from before the highlight, so that the count below covers just the step
    // and the equip.
    haptics->Clear();
    ASSERT_TRUE(DrawEnded());
    EXPECT_EQ(Count(TypeHaptic::Light), 2);  // one highlight step, then the equip
    EXPECT_EQ(Held(), "whip_flame");
    EXPECT_TRUE(item(0, 2).isOwned());
}

// One draw fails for lack of money and two because group_a is fully owned, which makes the three
// failure haptics. The refusal has to come before the payment, so 99 and 1000 stay as they were.
TEST_F(WeaponCollectionTest, RefusedDrawsKeepTheMoney) {
    ui->SetMoney(99);
    manager->UnlockItemRandom(false);  // short of money
    EXPECT_EQ(ui->Money(), 99);
    item(0, 1).MakeOwned();
    item(0, 2).MakeOwned();
    ui->SetMoney(1000);
    manager->UnlockItemRandom(false);  // nothing left to win
    manager->UnlockItemRandom(true);
    EXPECT_EQ(ui->Money(), 1000);
    EXPECT_FALSE(manager->isUnlockItemRandomAnim);
    EXPECT_EQ(Count(TypeHaptic::Failure), 3);
}

// The comparison is strict, unlike the draw itself: 100 pays for a draw in group_a but does not
// light the badge, and 101 does. With group_a fully owned, 101 stays dark and 301 lights it
// through group_b.
TEST_F(WeaponCollectionTest, TheBadgeLightsWhenMoneyIsAboveThePriceOfAGroupWithSomethingToWin) {
    GameObject& badge = scene->CreateObject("Badge");
    manager->alertGo = &badge;
    struct Case {
        int money;
        bool isOwnedA, isShown;
    };
    // group_a costs 100, group_b 300 (locked, yet its price counts), group_c 700.
    const Case cases[] = {{100, false, false}, {101, false, true}, {101, true, false},
                          {301, true, true},   {700, true, true},  {0, false, false}};
    for (const Case& c : cases) {
        // Progress is written in both directions because the rows share the same items, and the
        // last row goes back to unowned after two owned ones.
        for (int i : {1, 2}) item(0, i).weapon->parameter->progress = c.isOwnedA ? 1 : 0;
        SetMoneyQuietly(c.money);
        manager->ActiveAlert();
        EXPECT_EQ(badge.activeSelf(), c.isShown) << "money " << c.money << (c.isOwnedA ? " a owned" : "");
    }
}

TEST_F(WeaponCollectionTest, TakingTheFilledGroupOwnsSelectsAndSavesIt) {
    group(1).parameter->progress = 90;
    // Equip acts on the group named here, so the id has to be set before the call. It lifts the
    // group from the limit of 90 to the full 100.
    manager->currentUnlockGroupId = 1;
    manager->Equip();
    EXPECT_EQ(group(1).State(manager->unlockKof), State::Owned);
    EXPECT_EQ(Held(), "whip_gravity");
    EXPECT_EQ(Saved("group_b")->progress, 100);
    EXPECT_TRUE(Saved("group_b")->isSelect);
    Run();
    EXPECT_EQ(Held(), "whip_gravity");
    EXPECT_EQ(manager->GetSelectedGroupId(), 1);
}

TEST_F(WeaponCollectionTest, RecordsSurviveARestartByteForByte) {
    item(0, 2).MakeOwned();
    manager->SelectWeapon(2);
    group(1).parameter->progress = 40;
    // Progress was changed in the live record only, so it has to be written out before the file
    // text is taken as the reference.
    manager->RefreshSaveParameters();
    const std::string before = FileText();
    Run();
    EXPECT_EQ(FileText(), before);  // the start writes nothing
    EXPECT_EQ(Held(), "whip_flame");
    EXPECT_EQ(group(1).parameter->progress, 40);
    // Saving unchanged records again must give identical text, which shows that loading lost or
    // altered nothing.
    manager->RefreshSaveParameters();
    EXPECT_EQ(FileText(), before);
}

// Records are registered group by group, each group followed by its own weapons in content order.
// The saved values begin as the content states them: 100 for the owned group_a and 0 for the
// unowned whip_electric.
TEST_F(WeaponCollectionTest, TheFirstLaunchRegistersEveryRecordWithItsContentValues) {
    std::vector<std::string> names;
    for (const SaveParameter& p : store->parameters) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"group_a", "whip_base", "whip_electric", "whip_flame", "group_b",
                                               "whip_gravity", "whip_bubble", "group_c", "whip_blade",
                                               "whip_explosion"}));
    EXPECT_EQ(Saved("whip_electric")->progress, 0);
    EXPECT_EQ(Saved("group_a")->progress, 100);
    EXPECT_EQ(Held(), "whip_base");
}

}  // namespace
}  // namespace lf::test
