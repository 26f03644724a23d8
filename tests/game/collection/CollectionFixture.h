#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../GameContent.h"
#include "LaunchFixture.h"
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
class CollectionFixture : public LaunchFixture {
protected:
    void SetUp() override {
        LoadGameContent({"whoosh", "crack", "hit", "zap_swing", "zap", "fire_swing", "fire_hit", "warp_swing",
                         "warp_hit", "bubble_swing", "bubble_pop", "blade_swing", "blade_cut", "blast_crack",
                         "rocket_launch", "rocket_flight", "rocket_lock", "chain_swing", "sting", "sting_throw"});
        LaunchFixture::SetUp();
        data = Asset<WeaponGroupsData>(WeaponGroupsData::Parse(kGroups, "test/groups.json"), "test/groups.json");
    }

    // Launches the game: the store loads the file, the collection its records.
    void Run() {
        GameObject& prefabs = Launch();
        player->weaponParent = &scene->CreateObject("Hand", &player->transform()).transform();
        manager = &scene->CreateObject("Collection").AddComponent<WeaponManager>();
        for (const char* file : {"whip/whip_base", "whip/whip_electric", "whip/whip_flame", "whip/whip_gravity",
                                 "whip/whip_bubble", "whip/whip_blade", "whip/whip_explosion", "whip/whip_rocket",
                                 "scorpion/whip_scorpion"}) {
            const auto tpl = Assets::Load<Template>(std::string("weapons/") + file + ".json");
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
    bool DrawEnded() { return RunUntil([&] { return !manager->isUnlockItemRandomAnim; }); }

    Asset<WeaponGroupsData> data;
    WeaponManager* manager = nullptr;
};

}  // namespace lf::test
