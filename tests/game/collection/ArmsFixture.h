#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../GameContent.h"
#include "LaunchFixture.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/TempDir.h"
#include "engine/platform/TextFile.h"
#include "game/collection/Arms.h"
#include "game/collection/ArmsGroupsData.h"
#include "game/collection/ArmsManager.h"
#include "game/collection/Item.h"
#include "game/collection/ItemGroup.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/persistence/Parameter.h"
#include "game/persistence/SaveSettings.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Player.h"

namespace lf::test {

// Two owned groups of skins:
//   0 "hands" shown, a draw costs 200: pale (worn), tan, dark
//   1 "gloves" a draw costs 500: work (worn), boxing
inline constexpr const char* kArmsGroups = R"({
  "groups": [
    {"name": "hands", "label": "手", "progress": 1, "maxProgress": 1, "isSelect": true, "unlockMoney": 200,
     "items": [{"arms": "skin_pale", "isOwned": true, "isSelect": true}, {"arms": "skin_tan"}, {"arms": "skin_dark"}]},
    {"name": "gloves", "label": "手套", "progress": 1, "maxProgress": 1, "unlockMoney": 500,
     "items": [{"arms": "glove_work", "isOwned": true, "isSelect": true}, {"arms": "glove_boxing"}]}
  ]})";

// The hand-skin collection in a scene of its own: the save store over a
// fresh data directory, the money of the HUD, a player who wears the skin
// the collection tells. Each Run() is one launch of the game over the same
// directory.
class ArmsFixture : public LaunchFixture {
protected:
    void SetUp() override {
        LoadGameContent({});
        LaunchFixture::SetUp();
        data = Asset<ArmsGroupsData>(ArmsGroupsData::Parse(kArmsGroups, "test/arms.json"), "test/arms.json");
    }

    Arms& MakeSkin(GameObject& prefabs, const std::string& name) {
        GameObject& go = scene->CreateObject(name, &prefabs.transform());
        Parameter& p = go.AddComponent<Parameter>();
        p.name = name;
        p.maxProgress = 1;
        Arms& skin = go.AddComponent<Arms>();
        skin.parameter = &p;
        skin.armsGo = &go;
        return skin;
    }

    // Launches the game: the store loads the file, the collection its records.
    void Run() {
        GameObject& prefabs = Launch();
        player->armsParent = &scene->CreateObject("Camera", &player->transform()).transform();
        manager = &scene->CreateObject("Collection").AddComponent<ArmsManager>();
        for (const char* name : {"skin_pale", "skin_tan", "skin_dark", "glove_work", "glove_boxing"}) {
            manager->arms.emplace_back(&MakeSkin(prefabs, name));
        }
        manager->groupsData = data;
        Player* wearer = player;
        manager->onSelectArms.AddListener([wearer](Arms* skin) {
            if (skin) wearer->SetArms(*skin);
        });
        logic->armsManager = manager;
        manager->Initialize();
    }

    ItemGroup& group(int id) const { return *manager->itemGroups.at(static_cast<size_t>(id)); }
    Item& item(int groupId, int itemId) const { return *group(groupId).GetItem(itemId); }
    std::string Worn() const { return player->gameArms && player->gameArms->parameter ? player->gameArms->parameter->name : ""; }
    bool DrawEnded() { return RunUntil([&] { return !manager->isUnlockRandom; }); }

    Asset<ArmsGroupsData> data;
    ArmsManager* manager = nullptr;
};

}  // namespace lf::test
