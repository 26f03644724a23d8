/*
 * Builds the hand-skin collection from JSON and rejects content that breaks its starting rules.
 * Load and Parse both end in FromJson, which reads each group with its items and then checks the
 * groups together. Checks run from the inside out: a single item, the items of a group, then all
 * groups, so each failure is reported through the reader for that level.
 */
#include "game/collection/ArmsGroupsData.h"

#include "engine/core/JsonInput.h"
#include "game/collection/ContentObjectReader.h"
#include "game/collection/SaveNameSpace.h"

namespace lf {

namespace {

using Json = nlohmann::ordered_json;

constexpr auto Index = &ContentObjectReader::Index;

ArmsGroupsData::Item ReadItem(const Json& json, const std::string& file, const std::string& where) {
    ContentObjectReader r(json, file, where);
    // Keys outside this list are not accepted, in contrast to the two flags, which may be left
    // out: {"arms": "arms_hand_tan"} is a skin neither owned nor selected.
    r.OnlyKeys({"arms", "isOwned", "isSelect"});
    ArmsGroupsData::Item item;
    item.arms = r.String("arms", true);
    item.isOwned = r.Bool("isOwned", false);
    item.isSelect = r.Bool("isSelect", false);
    if (item.isSelect && !item.isOwned) r.Fail("isSelect", "a selected skin must be owned");
    return item;
}

void CheckItems(const ArmsGroupsData::Group& group, const ContentObjectReader& r) {
    int selected = 0;
    // An empty list counts 0 and fails too, so a group that passes has at least one skin. As
    // ReadItem ties selection to ownership, the selected one is also owned.
    for (const auto& item : group.items) selected += item.isSelect ? 1 : 0;
    // A draw starts its highlight on the worn skin, and choosing the group wears it.
    if (selected != 1) r.Fail("items", "exactly one skin must start selected, found " + std::to_string(selected));
}

ArmsGroupsData::Group ReadGroup(const Json& json, const std::string& file, const std::string& where) {
    ContentObjectReader r(json, file, where);
    r.OnlyKeys({"name", "label", "icon", "progress", "maxProgress", "isSelect", "unlockMoney", "items"});
    ArmsGroupsData::Group group;
    // Assigns only the GroupFields base part; label and items belong to Group and are filled
    // separately.
    static_cast<GroupFields&>(group) = GroupFields::Read(r);
    group.label = r.String("label", true);
    // Nothing in play adds progress to a hand-skin group: one that starts short of it stays shut.
    if (group.progress < group.maxProgress) r.Fail("progress", "a hand-skin group must start owned (progress equal to maxProgress)");
    const Json& items = r.Array("items");
    for (size_t i = 0; i < items.size(); ++i) group.items.push_back(ReadItem(items[i], file, r.Where(Index("items", i))));
    CheckItems(group, r);
    return group;
}

void CheckGroups(const ArmsGroupsData& data, const ContentObjectReader& r) {
    // One name space takes the group and skin names of the whole file, because they all go into
    // the save together.
    SaveNameSpace names(r, "arms");
    int selected = 0;
    for (size_t g = 0; g < data.groups.size(); ++g) {
        const auto& group = data.groups[g];
        names.AddGroup(g, group.name);
        for (size_t i = 0; i < group.items.size(); ++i) names.AddItem(g, i, group.items[i].arms);
        selected += group.isSelect ? 1 : 0;
    }
    // This also turns down a file with no groups.
    if (selected != 1) r.Fail("groups", "exactly one group must start selected, found " + std::to_string(selected));
}

}  // namespace

std::vector<std::string> ArmsGroupsData::Names() const {
    std::vector<std::string> names;
    for (const auto& group : groups) {
        // Each group's name comes first, followed by its skins in file order.
        names.push_back(group.name);
        for (const auto& item : group.items) names.push_back(item.arms);
    }
    return names;
}

std::shared_ptr<ArmsGroupsData> ArmsGroupsData::FromJson(const Json& json, const std::string& path) {
    ContentObjectReader r(json, path, "");
    r.OnlyKeys({"groups"});
    auto data = std::make_shared<ArmsGroupsData>();
    const Json& groups = r.Array("groups");
    for (size_t g = 0; g < groups.size(); ++g) data->groups.push_back(ReadGroup(groups[g], path, Index("groups", g)));
    CheckGroups(*data, r);
    return data;
}

std::shared_ptr<ArmsGroupsData> ArmsGroupsData::Parse(std::string_view text, const std::string& path) {
    return FromJson(JsonInput::ParseContent(text, path), path);
}

std::shared_ptr<ArmsGroupsData> ArmsGroupsData::Load(const std::filesystem::path& file, const std::string& path) {
    return FromJson(JsonInput::ReadContent(file, path), path);
}

}  // namespace lf
