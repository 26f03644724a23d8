/*
 * Checks what the progression manager answers for a given level: the template to build, whether an
 * enemy kind is unlocked, the events that fall on it and the reward drawn for a name. Most tests
 * fill the manager's lists by hand, set the level number and then query, so the order of those
 * lists is part of the input. The last test instead feeds JSON through TreeBuilder, to check that
 * bad content is refused while it is being built.
 */
#include <gtest/gtest.h>

#include "LevelsFixture.h"
#include "engine/core/ContentError.h"
#include "engine/core/Random.h"
#include "engine/core/TreeBuilder.h"
#include "game/collection/CurrencyUnit.h"
#include "game/levels/World.h"
#include "game/weapons/Whip.h"

namespace lf::test {
namespace {

class ProgressionTest : public LevelsFixture {
protected:
    // Worlds whose templates are named "w<world>t<index>".
    void MakeWorlds(int count) {
        for (int w = 0; w < count; ++w) {
            GameObject& g = scene.CreateObject("World" + std::to_string(w));
            World& world = g.AddComponent<World>();
            // The scenery is a separate child object, so its active state shows whether the
            // manager has this world on display.
            world.worldGo = &scene.CreateObject("Scenery", &g.transform());
            for (int t = 0; t < ProgressionManager::kLevelsPerWorld; ++t) world.levels.push_back(Named(w, t));
            progression->worlds.push_back(&world);
        }
    }
    static Asset<Template> Named(int w, int t) {
        const std::string name = "w" + std::to_string(w) + "t" + std::to_string(t);
        return MadeTemplate("test/" + name + ".json", name, "Level");
    }
    // Sets the level and returns the name of the template chosen for it, or "none" when the
    // manager gives a null one. The calls also change the manager's round and the visible scenery,
    // so checks made afterwards see the state of the last level asked for.
    std::string LevelFor(int level) {
        SetLevelNumber(level);
        const Asset<Template> tpl = progression->GetLevel();
        return tpl ? tpl->root()["name"].get<std::string>() : "none";
    }
    static ProgressEvent Event(const std::string& name, std::vector<int> levels) {
        ProgressEvent e;
        e.name = name;
        e.levels = std::move(levels);
        return e;
    }
};

TEST_F(ProgressionTest, LevelsRunThroughWorldsOfTenInACycle) {
    MakeWorlds(3);
    struct Case {
        int level;
        const char* tpl;
    };
    // Three worlds make a cycle of 30 levels. Level 25 has the zero-based index 24, which is world
    // 2, template 4; level 31 has index 30, which wraps to world 0, template 0.
    for (const Case c :
         {Case{1, "w0t0"}, Case{10, "w0t9"}, Case{11, "w1t0"}, Case{25, "w2t4"}, Case{31, "w0t0"}}) {
        EXPECT_EQ(LevelFor(c.level), c.tpl) << c.level;
    }
    // These checks read what the last case, level 31, left behind, so that case has to stay last.
    EXPECT_EQ(progression->levelRound, 30);
    EXPECT_TRUE(progression->worlds[0]->worldGo->activeSelf());
    EXPECT_FALSE(progression->worlds[1]->worldGo->activeSelf());
}

TEST_F(ProgressionTest, WithOneWorldEveryGroupOfTenPlaysIt) {
    MakeWorlds(1);
    // Level 11 would belong to a second world; with just one it wraps back to the first template.
    EXPECT_EQ(LevelFor(11), "w0t0");
    EXPECT_EQ(LevelFor(20), "w0t9");
}

TEST_F(ProgressionTest, ABonusLevelIsATemplateOfTheBonusWorldAndShowsItsScenery) {
    MakeWorlds(2);
    GameObject& g = scene.CreateObject("Bonus");
    World& bonus = g.AddComponent<World>();
    bonus.worldGo = &scene.CreateObject("Scenery", &g.transform());
    bonus.levels = {MadeTemplate("test/bonus.json", "bonus", "Level")};
    progression->exclusiveWorld = &bonus;
    progression->map->isExclusiveLevel = true;
    // Without the bonus flag, level 14 would be template 3 of world 1. That is why the scenery of
    // world 1 is the one checked to be hidden.
    EXPECT_EQ(LevelFor(14), "bonus");
    EXPECT_TRUE(bonus.worldGo->activeSelf());
    EXPECT_FALSE(progression->worlds[1]->worldGo->activeSelf());
}

TEST_F(ProgressionTest, NoWorldBuildsNothing) { EXPECT_EQ(LevelFor(1), "none"); }

TEST_F(ProgressionTest, AKindUnlocksAtItsLevelAndTheFirstEntryForAKindDecides) {
    // The later entry has the lower level, so a search for the lowest would unlock the kind at
    // level 2. Level 4 still giving -1 shows that the first entry is used.
    progression->enemyProgressions = {{5, TypeEnemy::Gun}, {2, TypeEnemy::Gun}};
    struct Case {
        int level;
        int state;
    };
    // The state is -1 before the unlock level, 0 on that very level and 1 after it. A kind with no
    // entry, here Boss, stays at -1.
    for (const Case c : {Case{1, -1}, Case{4, -1}, Case{5, 0}, Case{6, 1}, Case{40, 1}}) {
        SetLevelNumber(c.level);
        EXPECT_EQ(progression->isUnlock(TypeEnemy::Gun), c.state) << c.level;
        EXPECT_EQ(progression->isUnlock(TypeEnemy::Boss), -1) << c.level;
    }
}

TEST_F(ProgressionTest, AWhipEventBelongsToALevelOnlyWhileMoreThanOneWeaponIsLocked) {
    // Money names level 3 twice on purpose: a repeated level counts as two events, in the names
    // and in FindProgressEvents alike.
    progression->progressEvents = {Event("Whip", {3}), Event("Money", {3, 3})};
    GameObject& weapons = scene.CreateObject("Weapons");
    struct Case {
        int locked;
        std::vector<std::string> names;
    };
    for (const Case& c :
         {Case{0, {"Money", "Money"}}, Case{1, {"Money", "Money"}}, Case{2, {"Whip", "Money", "Money"}}}) {
        // GetNameProgressEvent uses the locked list as it stands, so the test can set its length
        // directly. One locked weapon still leaves the whip out; two is the smallest number that
        // brings it in.
        progression->lockWeapons.clear();
        for (int i = 0; i < c.locked; ++i)
            progression->lockWeapons.push_back(&weapons.AddComponent<Whip>());
        EXPECT_EQ(progression->GetNameProgressEvent(3), c.names) << c.locked;
    }
    EXPECT_TRUE(progression->GetNameProgressEvent(4).empty());
    // Finding refreshes the locked list from the weapon collection, which holds none yet.
    const ProgressEvent* found = progression->FindProgressEvent(3);
    // The last case left two whips in the list. Because the search empties it first, the whip
    // event no longer counts and Money is found, although Whip is listed earlier.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "Money");
    EXPECT_TRUE(progression->lockWeapons.empty());
    EXPECT_EQ(progression->FindProgressEvents(3).size(), 2u);
    EXPECT_EQ(progression->FindProgressEvent(4), nullptr);
}

TEST_F(ProgressionTest, TheFirstEventOfALevelIsTheFirstInOrderOfPrecedence) {
    progression->progressEvents = {Event("Boss", {10, 20}), Event("Chest", {5, 10}), Event("Money", {10})};
    // Level 10 belongs to all three events and level 5 to Chest alone, so only the first check
    // depends on precedence.
    EXPECT_EQ(progression->FindProgressEvent(10)->name, "Boss");
    EXPECT_EQ(progression->FindProgressEvent(5)->name, "Chest");
    EXPECT_EQ(progression->GetNameProgressEvent(10), (std::vector<std::string>{"Boss", "Chest", "Money"}));
}

TEST_F(ProgressionTest, ARewardIsDrawnAmongTheTemplatesOfItsName) {
    GameObject& g = scene.CreateObject("Rewards");
    for (const char* unitName : {"Money", "Chest", "Money"}) {
        CurrencyUnit& unit = g.AddComponent<CurrencyUnit>();
        unit.name = unitName;
        progression->currencyUnits.push_back(&unit);
    }
    progression->currencyUnits.push_back(nullptr);  // a template lost from the list is passed by
    std::vector<int> seen(3, 0);
    // A fixed seed makes the draws the same on each run.
    Random::InitState(2);
    for (int i = 0; i < 200; ++i) {
        const CurrencyUnit* unit = progression->GetCurrencyUnit("Money");
        ASSERT_NE(unit, nullptr);
        ASSERT_EQ(unit->name, "Money");
        // The two Money templates share a name, so only their addresses tell them apart. An even
        // draw would give each about 100 of the 200, and the limit of 60 leaves room for chance.
        ++seen[unit == progression->currencyUnits[0].get() ? 0 : 2];
    }
    EXPECT_GT(seen[0], 60);
    EXPECT_GT(seen[2], 60);
    EXPECT_EQ(progression->GetCurrencyUnit("Chest"), progression->currencyUnits[1].get());
    EXPECT_EQ(progression->GetCurrencyUnit("Gem"), nullptr);
}

TEST_F(ProgressionTest, TutorialDoneMovesTheFirstLevelOutOfTheFirstWorld) {
    MakeWorlds(3);
    // The level to add must be set before TutorialDone, which puts it into the list.
    progression->addLevel = MadeTemplate("test/add.json", "add", "Level");
    progression->TutorialDone();
    std::vector<std::string> names;
    for (const auto& tpl : progression->worlds[0]->levels)
        names.push_back(tpl->root()["name"].get<std::string>());
    // The list keeps its ten entries: the first template leaves, the others move up, and the added
    // one goes in just before the last.
    EXPECT_EQ(names, (std::vector<std::string>{"w0t1", "w0t2", "w0t3", "w0t4", "w0t5", "w0t6", "w0t7", "w0t8",
                                               "add", "w0t9"}));
    // When world 0 comes round again it plays the rearranged list.
    struct Case {
        int level;
        const char* tpl;
    };
    // Level 39 has index 38, which is place 8 of world 0 after a cycle of 30, where the added
    // level now stands. Level 41 shows that world 1 is unchanged.
    for (const Case c : {Case{31, "w0t1"}, Case{39, "add"}, Case{40, "w0t9"}, Case{41, "w1t0"}}) {
        EXPECT_EQ(LevelFor(c.level), c.tpl) << c.level;
    }
}

TEST_F(ProgressionTest, ContentWithoutAWorldOrWithAnEmptyEnemyGroupIsRefusedNamingTheField) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // Each case breaks one rule only. The first gives a valid world, taken from the same object,
    // so the empty enemy list is at fault; the second has no groups, so the empty worlds list is.
    for (const Case c :
         {Case{R"("enemiesGroup": [{"enemys": []}], "worlds": ["#root:World"])", "/enemiesGroup/0/enemys"},
          Case{R"("enemiesGroup": [], "worlds": [])", "/worlds"}}) {
        const std::string text = std::string(R"({"name": "P", "components": [{"type": "World"}, )") +
                                 R"({"type": "ProgressionManager", )" + c.fields + "}]}";
        Scene other;
        TreeBuilder builder(other, "progression.json");
        try {
            builder.Build(nlohmann::ordered_json::parse(text), nullptr);
            // Reached only when Build throws nothing, which would mean that the bad content was
            // accepted.
            ADD_FAILURE() << "accepted " << c.fields;
        } catch (const ContentError& e) {
            // The message has to hold both the path of the field and the name given to the
            // builder, so that a content author can find the place.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("progression.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace lf::test
