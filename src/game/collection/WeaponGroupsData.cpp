/*
 * Turns the weapon collection's JSON into a WeaponGroupsData and refuses content the shop could
 * not start from. Load and Parse differ only in where the text comes from; both end in FromJson,
 * which reads the level values, then each group with its items, and last runs the checks that need
 * all groups at once. A ContentObjectReader carries the path and the position in the file, so a
 * failure can name the field it met.
 */
#include "game/collection/WeaponGroupsData.h"

#include <algorithm>
#include <climits>
#include <set>

#include "engine/core/JsonInput.h"
#include "game/collection/ContentObjectReader.h"
#include "game/collection/SaveNameSpace.h"

namespace lf {

namespace {

using Json = nlohmann::ordered_json;

constexpr auto Index = &ContentObjectReader::Index;

WeaponGroupsData::Item ReadItem(const Json& json, const std::string& file, const std::string& where) {
    ContentObjectReader r(json, file, where);
    r.OnlyKeys({"id", "weapon", "isOwned", "isSelect"});
    WeaponGroupsData::Item item;
    item.id = r.Int("id", 0, 0, true);
    item.weapon = r.String("weapon", true);
    item.isOwned = r.Bool("isOwned", false);
    item.isSelect = r.Bool("isSelect", false);
    if (item.isSelect && !item.isOwned) r.Fail("isSelect", "a selected weapon must be owned");
    return item;
}

// Ids need to be unique only inside their group, because the shop looks an item up by id within
// one group. Ids 0, 1, 0 fail at items[2].id.
void CheckItems(const WeaponGroupsData::Group& group, const ContentObjectReader& r) {
    std::set<int> ids;
    int selected = 0;
    for (size_t i = 0; i < group.items.size(); ++i) {
        if (!ids.insert(group.items[i].id).second) r.Fail(Index("items", i) + ".id", "repeats an id of this group");
        if (group.items[i].isSelect) ++selected;
    }
    // Taking the group equips its remembered weapon: there must be exactly one.
    if (selected != 1) r.Fail("items", "exactly one weapon must start selected, found " + std::to_string(selected));
}

WeaponGroupsData::Group ReadGroup(const Json& json, const std::string& file, const std::string& where) {
    ContentObjectReader r(json, file, where);
    r.OnlyKeys({"name", "icon", "progress", "maxProgress", "isSelect", "isGetToUnlock", "unlockMoney", "items"});
    WeaponGroupsData::Group group;
    static_cast<GroupFields&>(group) = GroupFields::Read(r);
    group.isGetToUnlock = r.Bool("isGetToUnlock", false);
    const Json& items = r.Array("items");
    for (size_t i = 0; i < items.size(); ++i) group.items.push_back(ReadItem(items[i], file, r.Where(Index("items", i))));
    CheckItems(group, r);
    return group;
}

void CheckGroups(const WeaponGroupsData& data, const ContentObjectReader& r) {
    SaveNameSpace names(r, "weapon");
    int selected = 0;
    for (size_t g = 0; g < data.groups.size(); ++g) {
        const auto& group = data.groups[g];
        names.AddGroup(g, group.name);
        for (size_t i = 0; i < group.items.size(); ++i) names.AddItem(g, i, group.items[i].weapon);
        if (!group.isSelect) continue;
        ++selected;
        // Progress must reach maxProgress for the starting group: 100 of 100 passes, 99 of 100
        // fails.
        if (group.progress < group.maxProgress) r.Fail(Index("groups", g) + ".isSelect", "the selected group must be owned");
    }
    if (selected != 1) r.Fail("groups", "exactly one group must start selected, found " + std::to_string(selected));
}

}  // namespace

int WeaponGroupsData::UnlockValue(int level) const {
    // Leaving here on an empty list also keeps size() - 1 below from wrapping around.
    if (unlockPerLevel.empty()) return 0;
    // Level 1 is index 0, and levels below 1 count as 1. With {30, 25, 20}, level 0 or 1 gives 30,
    // level 2 gives 25 and level 9 gives 20.
    const size_t i = static_cast<size_t>(std::max(level, 1) - 1);
    return unlockPerLevel[std::min(i, unlockPerLevel.size() - 1)];
}

std::shared_ptr<WeaponGroupsData> WeaponGroupsData::FromJson(const Json& json, const std::string& path) {
    ContentObjectReader r(json, path, "");
    r.OnlyKeys({"unlockPerLevel", "groups"});
    auto data = std::make_shared<WeaponGroupsData>();
    const Json& values = r.Array("unlockPerLevel");
    for (size_t i = 0; i < values.size(); ++i) {
        // The type is tested before the value is read, and the value is read as long long so that
        // one above INT_MAX is refused here instead of being cut down to an int.
        if (!values[i].is_number_integer() || values[i].get<long long>() < 1 || values[i].get<long long>() > INT_MAX) {
            r.Fail(Index("unlockPerLevel", i), "expected a whole number of at least 1");
        }
        data->unlockPerLevel.push_back(values[i].get<int>());
    }
    const Json& groups = r.Array("groups");
    for (size_t g = 0; g < groups.size(); ++g) data->groups.push_back(ReadGroup(groups[g], path, Index("groups", g)));
    CheckGroups(*data, r);
    return data;
}

std::shared_ptr<WeaponGroupsData> WeaponGroupsData::Parse(std::string_view text, const std::string& path) {
    return FromJson(JsonInput::ParseContent(text, path), path);
}

std::shared_ptr<WeaponGroupsData> WeaponGroupsData::Load(const std::filesystem::path& file, const std::string& path) {
    return FromJson(JsonInput::ReadContent(file, path), path);
}

}  // namespace lf
