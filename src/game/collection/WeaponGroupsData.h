#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/collection/GroupFields.h"

namespace lf {

// The weapon collection's content, a file such as collection/weapon_groups.json:
//   {"unlockPerLevel": [30, 25, 20],
//    "groups": [{"name": "weapon_group_0", "icon": "ui/x.sprite.json", "progress": 100,
//                "maxProgress": 100, "isSelect": true, "isGetToUnlock": false, "unlockMoney": 500,
//                "items": [{"id": 0, "weapon": "whip_base", "isOwned": true, "isSelect": true}]}]}
// Group and item values are the first-launch state; the save overrides them.
// `weapon` names a whip by its collection name. `unlockPerLevel[n]` is the
// progress the unlock panel adds after the (n+1)-th level; the last value
// holds for every later level.
class WeaponGroupsData {
public:
    struct Item {
        int id = 0;
        std::string weapon;
        bool isOwned = false;
        bool isSelect = false;
    };
    struct Group : GroupFields {
        bool isGetToUnlock = false;
        std::vector<Item> items;
    };

    std::vector<Group> groups;
    std::vector<int> unlockPerLevel;

    // Progress the unlock panel adds after level `level` (from 1).
    int UnlockValue(int level) const;

    // The asset loader. Throws ContentError naming the file and the field.
    static std::shared_ptr<WeaponGroupsData> Load(const std::filesystem::path& file, const std::string& path);
    static std::shared_ptr<WeaponGroupsData> Parse(std::string_view text, const std::string& path);
    static std::shared_ptr<WeaponGroupsData> FromJson(const nlohmann::ordered_json& json, const std::string& path);
};

}  // namespace lf
