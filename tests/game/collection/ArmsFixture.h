#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../GameContent.h"
#include "../SceneLoopFixture.h"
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
class ArmsFixture : public SceneLoopFixture {
protected:
    ArmsFixture() : SceneLoopFixture(600) {}

    void SetUp() override {
        LoadGameContent({});
        AppInfo::SetPersistentDataPath(dir.path());
        AppInfo::SetVersion("1.5");
        Log::SetQuiet(true);
        Haptics::SetBackend(haptics);
        Haptics::SetEnabled(true);
        Sound::isSound = false;
        data = Asset<ArmsGroupsData>(ArmsGroupsData::Parse(kArmsGroups, "test/arms.json"), "test/arms.json");
    }
    void TearDown() override {
        Stop();
        Haptics::SetBackend(nullptr);
        AppInfo::ResetPersistentDataPath();
    }

    void Stop() {
        loop.reset();
        scene.reset();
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
        Stop();
        scene = std::make_unique<Scene>();
        loop = std::make_unique<MainLoop>(*scene);
        store = &scene->CreateObject("Save").AddComponent<SaveSystem>();
        store->settings = Assets::Load<SaveSettings>("config/save.json");
        store->Load();
        ui = &scene->CreateObject("Ui").AddComponent<UiManager>();
        logic = &scene->CreateObject("Logic").AddComponent<GameLogic>();
        logic->SetEnabled(false);
        GameObject& playerGo = scene->CreateObject("Player");
        player = &playerGo.AddComponent<Player>();
        player->playerT = &playerGo.transform();
        player->armsParent = &scene->CreateObject("Camera", &playerGo.transform()).transform();
        logic->player = player;
        GameObject& prefabs = scene->CreateObject("Prefabs");
        prefabs.SetActive(false);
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
    std::string FileText() const { return TextFile::Read(dir.path() / "Save" / "Save.save"); }
    const SaveParameter* Saved(const std::string& name) const { return store->parameters.Find(name); }
    bool DrawEnded() { return RunUntil([&] { return !manager->isUnlockRandom; }); }
    int Count(TypeHaptic type) const {
        return static_cast<int>(std::count(haptics->played().begin(), haptics->played().end(), type));
    }

    TempDir dir;
    Asset<ArmsGroupsData> data;
    SaveSystem* store = nullptr;
    UiManager* ui = nullptr;
    GameLogic* logic = nullptr;
    Player* player = nullptr;
    ArmsManager* manager = nullptr;
};

}  // namespace lf::test
