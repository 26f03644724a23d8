#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../GameContent.h"
#include "../SceneLoopFixture.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/TempDir.h"
#include "engine/platform/TextFile.h"
#include "engine/ui/Text.h"
#include "game/collection/WeaponGroup.h"
#include "game/collection/WeaponGroupsData.h"
#include "game/collection/WeaponItem.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/GameTypes.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/persistence/Parameter.h"
#include "game/persistence/SaveSettings.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Player.h"
#include "game/weapons/Weapon.h"

namespace lf::test {

// Three groups over the content's seven whips:
//   0 "group_a" owned and shown, a draw costs 100: base (carried), electric, flame
//   1 "group_b" filled by the unlock panel, 0 of 100, a draw costs 300: gravity (remembered), bubble
//   2 "group_c" not filled by the panel, 0 of 50: blade (remembered), explosion
inline constexpr const char* kGroups = R"({
  "unlockPerLevel": [30, 20],
  "groups": [
    {"name": "group_a", "progress": 100, "maxProgress": 100, "isSelect": true, "unlockMoney": 100,
     "items": [{"id": 0, "weapon": "whip_base", "isOwned": true, "isSelect": true},
               {"id": 1, "weapon": "whip_electric"}, {"id": 2, "weapon": "whip_flame"}]},
    {"name": "group_b", "maxProgress": 100, "isGetToUnlock": true, "unlockMoney": 300,
     "items": [{"id": 0, "weapon": "whip_gravity", "isOwned": true, "isSelect": true},
               {"id": 1, "weapon": "whip_bubble"}]},
    {"name": "group_c", "maxProgress": 50, "unlockMoney": 700,
     "items": [{"id": 0, "weapon": "whip_blade", "isOwned": true, "isSelect": true},
               {"id": 1, "weapon": "whip_explosion"}]}
  ]})";

// The weapon collection in a scene of its own: the save store over a fresh
// data directory, the money of the HUD, a player who holds what is equipped.
// Each Run() is one launch of the game over the same directory.
class CollectionFixture : public SceneLoopFixture {
protected:
    CollectionFixture() : SceneLoopFixture(600) {}

    void SetUp() override {
        LoadGameContent({"whoosh", "crack", "hit", "zap_swing", "zap", "fire_swing", "fire_hit", "warp_swing",
                         "warp_hit", "bubble_swing", "bubble_pop", "blade_swing", "blade_cut", "blast_crack"});
        AppInfo::SetPersistentDataPath(dir.path());
        AppInfo::SetVersion("1.5");
        Log::SetQuiet(true);
        Haptics::SetBackend(haptics);
        Haptics::SetEnabled(true);
        Sound::isSound = false;
        data = Asset<WeaponGroupsData>(WeaponGroupsData::Parse(kGroups, "test/groups.json"), "test/groups.json");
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
        player->weaponParent = &scene->CreateObject("Hand", &playerGo.transform()).transform();
        logic->player = player;
        GameObject& prefabs = scene->CreateObject("Prefabs");
        prefabs.SetActive(false);
        manager = &scene->CreateObject("Collection").AddComponent<WeaponManager>();
        for (const char* kind : {"base", "electric", "flame", "gravity", "bubble", "blade", "explosion"}) {
            const auto tpl = Assets::Load<Template>(std::string("weapons/whip/whip_") + kind + ".json");
            manager->weapons.emplace_back(Instantiate(*tpl, &prefabs.transform()).GetComponent<Weapon>());
        }
        manager->groupsData = data;
        manager->minIteration = 3;
        manager->maxIteration = 6;
        manager->minTimeUnlockItem = 0.05f;
        manager->maxTimeUnlockItem = 0.1f;
        manager->timeUnlockAnim = 0.25f;
        logic->weaponManager = manager;
        manager->Initialize();
    }

    WeaponGroup& group(int id) const { return *manager->weaponGroups.at(static_cast<size_t>(id)); }
    WeaponItem& item(int groupId, int itemId) const { return *group(groupId).FindItem(itemId); }
    std::string Held() const { return player->WeaponName(); }
    std::string FileText() const { return TextFile::Read(dir.path() / "Save" / "Save.save"); }
    const SaveParameter* Saved(const std::string& name) const { return store->parameters.Find(name); }
    bool DrawEnded() { return RunUntil([&] { return !manager->isUnlockItemRandomAnim; }); }
    int Count(TypeHaptic type) const {
        return static_cast<int>(std::count(haptics->played().begin(), haptics->played().end(), type));
    }

    TempDir dir;
    Asset<WeaponGroupsData> data;
    SaveSystem* store = nullptr;
    UiManager* ui = nullptr;
    GameLogic* logic = nullptr;
    Player* player = nullptr;
    WeaponManager* manager = nullptr;
};

}  // namespace lf::test
