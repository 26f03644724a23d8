/*
 * Plays through the arms collection: groups of skins that are owned or locked, one shown group,
 * one worn skin and a paid random draw. Run launches the game and can be called again to act as a
 * restart. Tests click through the manager, then read the live groups and items, the stored
 * records, the save file's text and the haptic pulses, which tell an accepted action from a
 * refused one. The last two tests cover the data file instead, where a fault must name its file
 * and field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArmsFixture.h"
#include "engine/core/ContentError.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collection/UpdateArmsGroup.h"
#include "game/levels/ProgressPanel.h"

namespace lf::test {
namespace {

// Launches the game before each test body, so a test that must change the data before the launch
// needs ArmsFixture itself.
class ArmsCollectionTest : public ArmsFixture {
protected:
    void SetUp() override {
        ArmsFixture::SetUp();
        Run();
    }
    // Writes the saved amount directly, past ui->SetMoney, which would refresh the badge by
    // itself; a test can then tell which call made the badge change.
    void SetMoneyQuietly(int money) { store->save.money = money; }
    std::string SavedWinner(std::initializer_list<const char*> names) const {
        std::string winner;
        for (const char* name : names) {
            // Names are joined, so if a draw gave out two skins the result would be
            // "skin_tanskin_dark" and match neither expected winner.
            if (Saved(name)->progress == 1) winner += name;
        }
        return winner;
    }
};

TEST_F(ArmsCollectionTest, TheFirstLaunchRegistersEveryRecordAndWearsTheShownGroupsSkin) {
    std::vector<std::string> names;
    for (const SaveParameter& p : store->parameters) names.push_back(p.name);
    // A group's record comes right before those of its skins, all in one list, so groups and skins
    // share one set of names.
    EXPECT_EQ(names, (std::vector<std::string>{"hands", "skin_pale", "skin_tan", "skin_dark", "gloves", "glove_work", "glove_boxing"}));
    EXPECT_EQ(Worn(), "skin_pale");
    EXPECT_EQ(Saved("skin_tan")->progress, 0);
    EXPECT_TRUE(Saved("glove_work")->isSelect);
}

TEST_F(ArmsCollectionTest, GroupViewsAndTheDrawButtonFollowOwnershipBandAndSelection) {
    GameObject& tab = scene->CreateObject("Tab");
    UpdateArmsGroup& view = tab.AddComponent<UpdateArmsGroup>();
    view.textUI = &tab.AddComponent<Text>();
    view.panelRt = &tab.AddComponent<RectTransform>();
    GameObject& panel = scene->CreateObject("Panel", &tab.transform());
    view.panelIm = &panel.AddComponent<Image>();
    GameObject& bar = scene->CreateObject("Progress", &tab.transform());
    view.progress = &bar.AddComponent<ProgressPanel>();
    view.progress->progressGo = &bar;
    view.lockTextCol = Vec4(0.5f, 0, 0, 1);
    view.unlockPanelCol = Vec4(0, 1, 0, 1);
    group(0).updateGroup = &view;
    GameObject& button = scene->CreateObject("Draw");
    GameObject& allOwned = scene->CreateObject("AllOwned");
    manager->buttonUnlockGo = &button;
    manager->unlockAllTextGo = &allOwned;
    struct Case {
        int progress, maxProgress;
        bool isSelect, isOwned, isInBand, isDrawShown;
        Vec2 size;
    };
    // The band starts ten short of the maximum: with 100 it begins at 90, so 95 is inside without
    // being owned and 89 is outside. With a maximum of 1, an owned group at 1 is inside as well.
    // Size follows the selection alone, and the draw button needs ownership, not just the band.
    const Case cases[] = {
        {1, 1, true, true, true, true, {250, 150}},      {1, 1, false, true, true, true, {200, 125}},
        {95, 100, true, false, true, false, {250, 150}}, {89, 100, true, false, false, false, {250, 150}},
        {0, 100, false, false, false, false, {200, 125}},
    };
    for (const Case& c : cases) {
        group(0).parameter->progress = c.progress;
        group(0).parameter->maxProgress = c.maxProgress;
        group(0).parameter->isSelect = c.isSelect;
        group(1).parameter->isSelect = !c.isSelect;
        group(0).UpdateInfo();
        const std::string label = std::to_string(c.progress) + "/" + std::to_string(c.maxProgress) + (c.isSelect ? " shown" : "");
        EXPECT_EQ(group(0).isUnlock(), c.isOwned) << label;
        EXPECT_EQ(group(0).isToUnlock(), !c.isOwned) << label;
        EXPECT_EQ(view.textUI->color, c.isInBand ? view.unlockTextCol : view.lockTextCol) << label;
        EXPECT_EQ(view.panelIm->color, c.isInBand && c.isSelect ? view.unlockPanelCol : view.lockPanelCol) << label;
        EXPECT_EQ(view.panelRt->sizeDelta, c.size) << label;
        // Below the band the bar shows the way to it; from the band on it is gone.
        EXPECT_EQ(bar.activeSelf(), !c.isInBand) << label;
        if (!c.isInBand) {
            // The bar runs to the start of the band, not to the maximum: 89 of 100 shows as 89 of
            // 90.
            EXPECT_EQ(view.progress->maxValue, static_cast<float>(c.maxProgress - 10)) << label;
            EXPECT_EQ(view.progress->value, static_cast<float>(c.progress)) << label;
        }
        if (!c.isSelect) continue;
        manager->ActiveButtonUnlock();
        EXPECT_EQ(button.activeSelf(), c.isDrawShown) << label;
        EXPECT_FALSE(allOwned.activeSelf()) << label;
    }
    group(0).parameter->progress = 1;
    group(0).parameter->maxProgress = 1;
    group(0).parameter->isSelect = true;
    group(1).parameter->isSelect = false;
    // Item 0 is owned from the start, so this leaves nothing to draw and the button gives way to
    // the text.
    for (int i : {1, 2}) item(0, i).MakeOwned();
    manager->ActiveButtonUnlock();
    EXPECT_FALSE(button.activeSelf());
    EXPECT_TRUE(allOwned.activeSelf());
}

TEST_F(ArmsCollectionTest, ChoosingAGroupWearsItsRememberedSkinAndChoosingASkinWearsIt) {
    item(0, 2).MakeOwned();
    manager->ClickSelectItem(item(0, 2));
    EXPECT_EQ(Worn(), "skin_dark");
    EXPECT_TRUE(Saved("skin_dark")->isSelect);
    EXPECT_FALSE(Saved("skin_pale")->isSelect);
    manager->ClickSelectGroup(group(1));
    EXPECT_EQ(Worn(), "glove_work");
    EXPECT_TRUE(Saved("gloves")->isSelect);
    EXPECT_FALSE(Saved("hands")->isSelect);
    // Back to skin_dark, chosen above, rather than the first skin: leaving a group does not clear
    // its choice.
    manager->ClickSelectGroup(group(0));
    EXPECT_EQ(Worn(), "skin_dark");
    EXPECT_TRUE(item(1, 0).isSelect());  // the other group keeps its choice
}

TEST_F(ArmsCollectionTest, RefusedChoicesChangeNothing) {
    const std::string before = FileText();
    manager->ClickSelectItem(item(0, 1));  // not owned
    manager->ClickSelectItem(item(1, 0));  // owned, but not on the shown page
    // Changed in memory only, so the file comparison below would also show a refused click that
    // wrote the records out.
    group(1).parameter->progress = 0;
    manager->ClickSelectGroup(group(1));  // not owned
    EXPECT_EQ(Count(TypeHaptic::Failure), 3);
    EXPECT_EQ(Worn(), "skin_pale");
    EXPECT_TRUE(group(0).isSelect());
    EXPECT_EQ(FileText(), before);
}

TEST_F(ArmsCollectionTest, ADrawAtExactlyThePriceTakesItAndSavesTheWinnerBeforeTheHighlight) {
    ui->SetMoney(200);
    haptics->Clear();
    manager->ClickUnlockGroupItemRandom();
    ASSERT_TRUE(manager->isUnlockRandom);
    EXPECT_EQ(Count(TypeHaptic::Success), 1);
    EXPECT_EQ(ui->Money(), 0);
    // The winner is read from the records straight after the click, with no frame stepped: the
    // purchase is settled first and the highlight only plays it out.
    const std::string winner = SavedWinner({"skin_tan", "skin_dark"});
    ASSERT_TRUE(winner == "skin_tan" || winner == "skin_dark") << winner;
    EXPECT_TRUE(Saved(winner)->isSelect);
    EXPECT_FALSE(Saved("skin_pale")->isSelect);
    EXPECT_EQ(Worn(), "skin_pale");  // worn when the highlight lands
    // The screen is locked while it runs.
    manager->ClickSelectItem(item(0, 0));
    manager->ClickSelectGroup(group(1));
    manager->Deactive();
    manager->ClickUnlockGroupItemRandom();
    EXPECT_EQ(Worn(), "skin_pale");
    ASSERT_TRUE(DrawEnded());
    EXPECT_EQ(Worn(), winner);
    EXPECT_EQ(Count(TypeHaptic::Success), 2);
    EXPECT_TRUE(group(0).GetItem(winner)->isSelect());
    EXPECT_FALSE(item(0, 0).isSelect());
}

TEST_F(ArmsCollectionTest, ADrawTakesFiveToNineStepsOverTheLockedSkinsEvenWithOneLeft) {
    // The number of steps is random, so several rounds are played; each step gives one light
    // pulse.
    for (int round = 0; round < 6; ++round) {
        group(0).parameter->isSelect = false;
        group(1).parameter->isSelect = true;
        // Locks glove_boxing again after the round before, which leaves it as the only possible
        // winner each time; the money set next is exactly the gloves' price of 500.
        item(1, 1).parameter->progress = 0;
        SetMoneyQuietly(500);
        haptics->Clear();
        manager->ClickUnlockGroupItemRandom();
        ASSERT_TRUE(DrawEnded());
        const int steps = Count(TypeHaptic::Light);
        EXPECT_GE(steps, 5);
        EXPECT_LE(steps, 9);
        EXPECT_EQ(Worn(), "glove_boxing");
        // Wears glove_work again, so that the skin about to be locked is not the selected one when
        // the next round starts.
        manager->ClickSelectItem(item(1, 0));
    }
}

TEST_F(ArmsCollectionTest, ADrawInterruptedByARestartKeepsTheWinnerAndTheMoneyTaken) {
    ui->SetMoney(450);
    manager->ClickUnlockGroupItemRandom();
    ASSERT_TRUE(manager->isUnlockRandom);
    Frames(40);
    Run();  // the game is closed mid-highlight and launched again
    // The 200 was taken and saved when the draw began, so the restart finds 450 - 200 = 250.
    EXPECT_EQ(ui->Money(), 250);
    const bool isTan = item(0, 1).isUnlock();
    // Exactly one of the two is owned: unequal flags rule out both none and two.
    EXPECT_NE(isTan, item(0, 2).isUnlock());
    EXPECT_EQ(Worn(), isTan ? "skin_tan" : "skin_dark");
    EXPECT_FALSE(manager->isUnlockRandom);
}

TEST_F(ArmsCollectionTest, ADrawWithNoWornSkinOrNothingLockedIsRefusedAndKeepsTheMoney) {
    ui->SetMoney(1000);
    const std::string before = FileText();
    haptics->Clear();
    item(0, 0).parameter->isSelect = false;  // a save that lost the group's worn skin
    manager->ClickUnlockGroupItemRandom();
    // Put back so that the second refusal can only come from having nothing left to win.
    item(0, 0).parameter->isSelect = true;
    for (int i : {1, 2}) item(0, i).MakeOwned();
    manager->ClickUnlockGroupItemRandom();
    EXPECT_EQ(ui->Money(), 1000);
    EXPECT_FALSE(manager->isUnlockRandom);
    EXPECT_EQ(Count(TypeHaptic::Success), 0);
    EXPECT_EQ(Count(TypeHaptic::Failure), 2);
    // MakeOwned changes the records without writing the file, so this holds even after the two
    // calls above.
    EXPECT_EQ(FileText(), before);
}

TEST_F(ArmsCollectionTest, ADrawShortOfMoneyIsRefused) {
    ui->SetMoney(199);
    const std::string before = FileText();
    haptics->Clear();
    manager->ClickUnlockGroupItemRandom();
    EXPECT_EQ(ui->Money(), 199);
    EXPECT_EQ(Count(TypeHaptic::Failure), 1);
    EXPECT_FALSE(manager->isUnlockRandom);
    EXPECT_EQ(FileText(), before);
}

TEST_F(ArmsCollectionTest, TheBadgeLightsWhenMoneyIsAboveThePriceOfAGroupWithASkinToWin) {
    GameObject& badge = scene->CreateObject("Badge");
    manager->alertGo = &badge;
    // The badge needs more than the price, while a draw accepts exactly the price: 200 leaves it
    // dark and 201 lights it for hands. With hands fully owned, 201 is below the 500 for gloves,
    // so it stays dark, and 501 lights it again.
    struct Case {
        int money;
        bool isHandsOwned, isShown;
    };
    // hands cost 200, gloves 500.
    const Case cases[] = {{200, false, false}, {201, false, true}, {201, true, false},
                          {501, true, true},   {0, false, false}};
    for (const Case& c : cases) {
        for (int i : {1, 2}) item(0, i).parameter->progress = c.isHandsOwned ? 1 : 0;
        SetMoneyQuietly(c.money);
        manager->ActiveAlert();
        EXPECT_EQ(badge.activeSelf(), c.isShown) << "money " << c.money << (c.isHandsOwned ? " hands owned" : "");
    }
    // The badge is dark after the last row and this call does not touch it, so SetMoney alone has
    // to light it.
    SetMoneyQuietly(0);
    ui->SetMoney(1000);  // every change of money asks again
    EXPECT_TRUE(badge.activeSelf());
}

TEST_F(ArmsCollectionTest, RecordsSurviveARestartByteForByte) {
    item(0, 1).MakeOwned();
    manager->ClickSelectItem(item(0, 1));
    manager->ClickSelectGroup(group(1));
    const std::string before = FileText();
    Run();
    EXPECT_EQ(FileText(), before);  // the start writes nothing
    EXPECT_EQ(Worn(), "glove_work");
    EXPECT_TRUE(group(1).isSelect());
    EXPECT_TRUE(item(0, 1).isSelect());
    manager->RefreshSaveParameters();
    EXPECT_EQ(FileText(), before);
    manager->ClickSelectGroup(group(0));
    // The skin chosen in hands came through the restart although gloves was the shown group.
    EXPECT_EQ(Worn(), "skin_tan");
}

TEST(ArmsGroupsDataTest, FaultsNameTheFileAndTheField) {
    const std::string item = R"({"arms": "a", "isOwned": true, "isSelect": true})";
    const std::string head = R"("name": "g", "label": "L", "progress": 1, "maxProgress": 1, "unlockMoney": 10, "isSelect": true)";
    auto with = [&](const std::string& from, const std::string& to) {
        std::string h = head;
        // Replaces the first match only; the searched text has to be present in head, otherwise
        // find gives npos and replace throws std::out_of_range.
        h.replace(h.find(from), from.size(), to);
        return h;
    };
    auto group = [&](const std::string& fields, const std::string& items) { return "{" + fields + R"(, "items": [)" + items + "]}"; };
    auto file = [&](const std::string& groups) { return R"({"groups": [)" + groups + "]}"; };
    const std::string other = with(R"("name": "g")", R"("name": "h")");
    // Keeps the name g, which makes it the repeated group name; the H variant below differs only
    // in its name.
    const std::string otherShut = with(R"(, "isSelect": true)", "");
    std::string otherShutH = otherShut;
    otherShutH.replace(otherShutH.find(R"("name": "g")"), 11, R"("name": "h")");
    const std::string itemB = R"({"arms": "b", "isOwned": true, "isSelect": true})";
    struct Case {
        std::string text, where;
    };
    // Exactly one group is selected, each group has exactly one selected skin, and that skin is
    // owned; a wrong number of selections is reported on the list, not on one entry. In the second
    // row the list is empty too, yet the unknown key is what gets reported. In the last row a skin
    // takes the name of the first group, which clashes because both are recorded by name.
    const Case cases[] = {
        {R"({"groups": []})", "groups"},
        {R"({"groups": [], "price": 1})", "price"},
        {file(group(head, R"({"arms": ""})")), "groups[0].items[0].arms"},
        {file(group(head, R"({"arms": "a", "isSelect": true})")), "groups[0].items[0].isSelect"},
        {file(group(head, R"({"arms": "a", "isOwned": true})")), "groups[0].items"},
        {file(group(head, item + "," + itemB)), "groups[0].items"},
        {file(group(head, item + "," + R"({"arms": "a"})")), "groups[0].items[1].arms"},
        {file(group(with(R"("progress": 1)", R"("progress": 0)"), item)), "groups[0].progress"},
        {file(group(with(R"("maxProgress": 1)", R"("maxProgress": 0)"), item)), "groups[0].maxProgress"},
        {file(group(with(R"("unlockMoney": 10)", R"("unlockMoney": -5)"), item)), "groups[0].unlockMoney"},
        {file(group(with(R"("label": "L")", R"("label": 3)"), item)), "groups[0].label"},
        {file(group(with(R"(, "isSelect": true)", ""), item)), "groups"},
        {file(group(head, item) + "," + group(other, itemB)), "groups"},
        {file(group(head, item) + "," + group(otherShut, itemB)), "groups[1].name"},
        {file(group(head, item) + "," + group(otherShutH, R"({"arms": "g", "isOwned": true, "isSelect": true})")),
         "groups[1].items[0].arms"},
    };
    for (const Case& c : cases) {
        try {
            ArmsGroupsData::Parse(c.text, "collection/x.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "collection/x.json");
            EXPECT_EQ(e.where(), c.where) << e.what();
        }
    }
}

class ArmsContentTest : public ArmsFixture {};

TEST_F(ArmsContentTest, ASkinTheGameDoesNotHoldIsNamedWithItsField) {
    // Replaces the data before Run. Parse accepts skin_chrome, and it stands outside the try, so
    // only a fault raised by the launch can satisfy the checks below.
    data = Asset<ArmsGroupsData>(ArmsGroupsData::Parse(R"({"groups": [
        {"name": "g", "label": "L", "progress": 1, "maxProgress": 1, "isSelect": true, "unlockMoney": 1,
         "items": [{"arms": "skin_pale", "isOwned": true, "isSelect": true}, {"arms": "skin_chrome"}]}]})",
                                                         "collection/y.json"),
                                 "collection/y.json");
    try {
        Run();
        ADD_FAILURE() << "a missing skin was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "collection/y.json");
        EXPECT_EQ(e.where(), "groups[0].items[1].arms");
    }
}

}  // namespace
}  // namespace lf::test
