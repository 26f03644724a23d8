/*
 * Covers the values of an item that are saved and the objects that hold them. A Parameter is the
 * live component, a SaveParameter is the part of it that goes into a save (name, progress and
 * selection), and SaveParameterMap keeps such entries by name. The last test builds a store and an
 * item from JSON, which needs the types registered and the content root set beforehand.
 */
#include "game/persistence/Parameter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TreeBuilder.h"
#include "game/persistence/PersistenceTypes.h"
#include "game/persistence/SaveParameter.h"
#include "game/persistence/SaveParameterMap.h"
#include "game/persistence/SaveSystem.h"

namespace lf::test {
namespace {

TEST(ParameterTest, UnlockedOnceProgressReachesTheMaximum) {
    struct Case {
        int progress;
        int maxProgress;
        bool isUnlock;
    };
    // Progress beyond the maximum, as in 5 of 3, still counts as unlocked. One component is reused
    // for all cases, so the answer has to follow the current fields.
    const Case cases[] = {{0, 1, false}, {1, 1, true}, {5, 3, true}, {2, 3, false}};
    Scene scene;
    auto& p = scene.CreateObject("Item").AddComponent<Parameter>();
    for (const Case& c : cases) {
        p.progress = c.progress;
        p.maxProgress = c.maxProgress;
        EXPECT_EQ(p.isUnlock(), c.isUnlock) << c.progress << "/" << c.maxProgress;
    }
}

TEST(ParameterTest, SetParameterCopiesOnlyTheSavedValues) {
    Scene scene;
    auto& p = scene.CreateObject("Item").AddComponent<Parameter>();
    auto& other = scene.CreateObject("Other").AddComponent<Parameter>();
    p.maxProgress = 4;
    other.SetParameter("b", 3, true);
    // The 9 is there to be ignored: p must still have its own maximum of 4 after copying from this
    // one.
    other.maxProgress = 9;
    p.SetParameter(SaveParameter("a", 2, true));
    EXPECT_EQ(SaveParameter(p), SaveParameter("a", 2, true));
    p.SetParameter(other);
    EXPECT_EQ(SaveParameter(p), SaveParameter("b", 3, true));
    EXPECT_EQ(p.maxProgress, 4);
    EXPECT_FALSE(p.icon);
}

TEST(SaveParameterMapTest, KeepsTheFirstEntryOfANameAndNeverAddsOnReplace) {
    SaveParameterMap map;
    EXPECT_TRUE(map.Add({"b", 1, false}));
    EXPECT_TRUE(map.Add({"a", 2, false}));
    EXPECT_FALSE(map.Add({"b", 7, true}));
    EXPECT_TRUE(map.Replace({"a", 3, true}));
    EXPECT_FALSE(map.Replace({"c", 1, true}));
    // Entries stay in the order they were added, and a replacement keeps its place, so "b" comes
    // before "a". The refused second "b" has left the first one's values alone.
    const std::vector<SaveParameter> expected = {{"b", 1, false}, {"a", 3, true}};
    EXPECT_EQ(map.entries(), expected);
    EXPECT_EQ(map.Find("c"), nullptr);
    map.Clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.Contains("a"));
}

TEST(PersistenceTypesTest, ContentBuildsTheStoreAndItsItems) {
    RegisterPersistenceTypes();
    RegisterPersistenceTypes();  // twice is harmless
    // The settings path in the JSON below is relative, so the root has to be known before the
    // builder runs.
    Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
    Scene scene;
    TreeBuilder builder(scene, "scene.json");
    GameObject& root = builder.Build(nlohmann::ordered_json::parse(R"({
        "name": "Managers",
        "components": [{"type": "SaveSystem", "settings": "config/save.json",
                        "save": {"level": 0, "parameters": [{"name": "Whip_Base", "progress": 1}]}}],
        "children": [{"name": "Whip", "components": [
            {"type": "Parameter", "name": "Whip_Base", "progress": 0, "maxProgress": 1, "isSelect": true}]}]
    })"),
                                     nullptr);
    auto* store = root.GetComponent<SaveSystem>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(SaveSystem::ins.get(), store);
    ASSERT_TRUE(store->settings);
    ASSERT_EQ(store->save.parameters.size(), 1u);
    // The saved entry has no isSelect key and so gets false, whatever the item of the same name
    // says.
    EXPECT_EQ(store->save.parameters[0], SaveParameter("Whip_Base", 1, false));
    auto* item = root.GetComponentInChildren<Parameter>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->maxProgress, 1);
    EXPECT_TRUE(item->isSelect);
}

}  // namespace
}  // namespace lf::test
