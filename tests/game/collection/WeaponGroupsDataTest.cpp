/*
 * Checks how the weapon group content is parsed and how it is matched against the whips the game
 * holds. Text faults are raised by Parse alone, while a whip that does not exist is found later,
 * when Run builds the collection from the parsed data. Both report a ContentError that carries the
 * file and the path of the field, so the tests compare those two instead of the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "CollectionFixture.h"
#include "engine/core/ContentError.h"

namespace lf::test {
namespace {

TEST(WeaponGroupsDataTest, FaultsNameTheFileAndTheField) {
    const std::string item = R"({"id": 0, "weapon": "whip_base", "isOwned": true, "isSelect": true})";
    // The extra text is spliced in behind unlockMoney, so it has to begin with its own comma or be
    // empty.
    auto group = [&](const std::string& extra, const std::string& items) {
        return R"({"name": "g", "maxProgress": 100, "unlockMoney": 10)" + extra + R"(, "items": [)" + items + "]}";
    };
    auto file = [&](const std::string& groups, const std::string& values = "[10]") {
        return R"({"unlockPerLevel": )" + values + R"(, "groups": [)" + groups + "]}";
    };
    // Makes a group valid as the starting one: selected, and owned through full progress. Rows
    // that use it fail for their other fault.
    const std::string selected = R"(, "isSelect": true, "progress": 100)";
    struct Case {
        std::string text, where;
    };
    // Each row breaks one rule of an otherwise valid file. Among them, progress 101 exceeds the
    // maximum of 100, a second item repeats id 0, and a selected item or group is not owned. A
    // fault of the whole list, such as no selected group, is reported on the list and not on an
    // entry.
    const Case cases[] = {
        {file(group(selected, item), "[]"), "unlockPerLevel"},
        {file(group(selected, item), "[0]"), "unlockPerLevel[0]"},
        {file(group(selected, R"({"id": 0, "weapon": ""})")), "groups[0].items[0].weapon"},
        {file(group(selected, R"({"id": 0, "weapon": "w", "isSelect": true})")), "groups[0].items[0].isSelect"},
        {file(group(selected, item + "," + R"({"id": 0, "weapon": "w2"})")), "groups[0].items[1].id"},
        {file(group(selected, R"({"id": 0, "weapon": "w"})")), "groups[0].items"},
        {file(group(R"(, "isSelect": true, "progress": 101)", item)), "groups[0].progress"},
        {file(group(R"(, "isSelect": true)", item)), "groups[0].isSelect"},
        {file(group("", item)), "groups"},
        {file(group(selected + R"(, "price": 3)", item)), "groups[0].price"},
        {file(group(selected, item) + "," + group("", R"({"id": 0, "weapon": "whip_base", "isOwned": true, "isSelect": true})")),
         "groups[1].name"},
        {file(group(R"(, "isSelect": true, "progress": 100, "unlockMoney": -1)", item)), "groups[0].unlockMoney"},
    };
    for (const Case& c : cases) {
        try {
            WeaponGroupsData::Parse(c.text, "collection/x.json");
            // Reached when Parse did not throw. The failure is not fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "collection/x.json");
            EXPECT_EQ(e.where(), c.where) << e.what();
        }
    }
}

// Levels count from 1: level 1 gives 30 and level 2 gives 20, the last value, which level 50 also
// gets. Level 0 is below the range and takes the first value.
TEST(WeaponGroupsDataTest, TheUnlockValueOfALevelHoldsItsLastValueForLaterLevels) {
    const auto data = WeaponGroupsData::Parse(kGroups, "test");
    EXPECT_EQ(data->UnlockValue(1), 30);
    EXPECT_EQ(data->UnlockValue(2), 20);
    EXPECT_EQ(data->UnlockValue(50), 20);
    EXPECT_EQ(data->UnlockValue(0), 30);
}

// The game's own collection names only whips the game holds.
class ContentCollectionTest : public CollectionFixture {};

TEST_F(ContentCollectionTest, TheGamesGroupsHoldTheNineWhipsAndStartWithTheBaseWhip) {
    // The data must be replaced before Run, which builds the groups from it. This is possible
    // because this fixture, unlike WeaponCollectionTest, does not call Run during set-up.
    data = Assets::Load<WeaponGroupsData>("collection/weapon_groups.json");
    Run();
    int items = 0;
    for (const auto& g : manager->weaponGroups) items += static_cast<int>(g->weaponItems.size());
    EXPECT_EQ(items, 9);
    EXPECT_EQ(Held(), "whip_base");
    EXPECT_EQ(manager->GetUnlockGroupId(), 1);
}

TEST_F(ContentCollectionTest, AWhipTheGameDoesNotHoldIsNamedWithItsField) {
    // Parsing stays outside the try block because it is expected to succeed: the text is well
    // formed, and whip_laser is only found missing against the game's whips.
    data = Asset<WeaponGroupsData>(WeaponGroupsData::Parse(R"({"unlockPerLevel": [5], "groups": [
        {"name": "g", "progress": 10, "maxProgress": 10, "isSelect": true, "unlockMoney": 1,
         "items": [{"id": 0, "weapon": "whip_base", "isOwned": true, "isSelect": true}, {"id": 1, "weapon": "whip_laser"}]}]})",
                                                              "collection/y.json"),
                                   "collection/y.json");
    try {
        Run();
        ADD_FAILURE() << "a missing whip was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.where(), "groups[0].items[1].weapon");
        // The file name given at parsing must still be known when the collection is built, long
        // after the text was read.
        EXPECT_EQ(e.file(), "collection/y.json");
    }
}

}  // namespace
}  // namespace lf::test
