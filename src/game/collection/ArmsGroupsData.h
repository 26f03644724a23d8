#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/collection/GroupFields.h"

namespace lf {

// The hand-skin collection's content, a file such as collection/arms_groups.json:
//   {"groups": [{"name": "arms_group_hands", "label": "皮肤", "icon": "ui/x.png",
//                "progress": 1, "maxProgress": 1, "isSelect": true, "unlockMoney": 300,
//                "items": [{"arms": "arms_default", "isOwned": true, "isSelect": true},
//                          {"arms": "arms_hand_tan"}]}]}
// Group and item values are the first-launch state; the save overrides them.
// `arms` names a hand skin by its collection name (the `name` of the skin
// template's Parameter). Nothing in play earns a hand-skin group, so every
// group starts owned, and each wears one owned skin from the start: a draw
// begins its highlight on the worn skin.
class ArmsGroupsData {
public:
    struct Item {
        std::string arms;
        bool isOwned = false;
        bool isSelect = false;
    };
    struct Group : GroupFields {
        std::string label;
        std::vector<Item> items;
    };

    std::vector<Group> groups;

    // Every name the file puts in the save: groups and skins.
    std::vector<std::string> Names() const;

    // The asset loader. Throws ContentError naming the file and the field.
    static std::shared_ptr<ArmsGroupsData> Load(const std::filesystem::path& file, const std::string& path);
    static std::shared_ptr<ArmsGroupsData> Parse(std::string_view text, const std::string& path);
    static std::shared_ptr<ArmsGroupsData> FromJson(const nlohmann::ordered_json& json, const std::string& path);
};

}  // namespace lf
