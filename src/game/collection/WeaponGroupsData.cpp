#include "game/collection/WeaponGroupsData.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <set>

#include "engine/core/ContentError.h"
#include "engine/core/JsonInput.h"

namespace lf {

namespace {

using Json = nlohmann::ordered_json;

// Reads the fields of one JSON object, each error naming the file and the
// field's place ("groups[1].items[0].weapon").
class ObjectReader {
public:
    ObjectReader(const Json& json, std::string file, std::string where)
        : json_(json), file_(std::move(file)), where_(std::move(where)) {
        if (!json_.is_object()) Fail("", "expected a JSON object");
    }

    void OnlyKeys(std::initializer_list<const char*> keys) const {
        for (const auto& item : json_.items()) {
            const bool isKnown = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return item.key() == k; });
            if (!isKnown) Fail(item.key(), "no such field");
        }
    }
    const Json* Find(const char* key, bool isRequired) const {
        auto it = json_.find(key);
        if (it != json_.end()) return &*it;
        if (isRequired) Fail(key, "missing");
        return nullptr;
    }
    int Int(const char* key, int min, int fallback, bool isRequired = false) const {
        const Json* v = Find(key, isRequired);
        if (!v) return fallback;
        if (!v->is_number_integer()) Fail(key, "expected a whole number");
        const auto n = v->get<long long>();
        if (n < min || n > INT_MAX) Fail(key, fmt(n) + " is out of range; expected at least " + fmt(min));
        return static_cast<int>(n);
    }
    bool Bool(const char* key, bool fallback) const {
        const Json* v = Find(key, false);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(key, "expected true or false");
        return v->get<bool>();
    }
    std::string String(const char* key, bool isRequired) const {
        const Json* v = Find(key, isRequired);
        if (!v) return {};
        if (!v->is_string()) Fail(key, "expected a string");
        std::string s = v->get<std::string>();
        if (isRequired && s.empty()) Fail(key, "must not be empty");
        return s;
    }
    const Json& Array(const char* key) const {
        const Json* v = Find(key, true);
        if (!v->is_array() || v->empty()) Fail(key, "expected a non-empty array");
        return *v;
    }
    std::string Where(const std::string& key) const { return where_.empty() ? key : where_ + "." + key; }
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw ContentError(file_, key.empty() ? where_ : Where(key), what);
    }

private:
    static std::string fmt(long long n) { return std::to_string(n); }
    const Json& json_;
    std::string file_;
    std::string where_;
};

std::string Index(const std::string& base, size_t i) { return base + "[" + std::to_string(i) + "]"; }

WeaponGroupsData::Item ReadItem(const Json& json, const std::string& file, const std::string& where) {
    ObjectReader r(json, file, where);
    r.OnlyKeys({"id", "weapon", "isOwned", "isSelect"});
    WeaponGroupsData::Item item;
    item.id = r.Int("id", 0, 0, true);
    item.weapon = r.String("weapon", true);
    item.isOwned = r.Bool("isOwned", false);
    item.isSelect = r.Bool("isSelect", false);
    if (item.isSelect && !item.isOwned) r.Fail("isSelect", "a selected weapon must be owned");
    return item;
}

void CheckItems(const WeaponGroupsData::Group& group, const ObjectReader& r) {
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
    ObjectReader r(json, file, where);
    r.OnlyKeys({"name", "icon", "progress", "maxProgress", "isSelect", "isGetToUnlock", "unlockMoney", "items"});
    WeaponGroupsData::Group group;
    group.name = r.String("name", true);
    group.icon = r.String("icon", false);
    group.maxProgress = r.Int("maxProgress", 1, 0, true);
    group.progress = r.Int("progress", 0, 0);
    if (group.progress > group.maxProgress) r.Fail("progress", "is above maxProgress");
    group.isSelect = r.Bool("isSelect", false);
    group.isGetToUnlock = r.Bool("isGetToUnlock", false);
    group.unlockMoney = r.Int("unlockMoney", 0, 0, true);
    const Json& items = r.Array("items");
    for (size_t i = 0; i < items.size(); ++i) group.items.push_back(ReadItem(items[i], file, r.Where(Index("items", i))));
    CheckItems(group, r);
    return group;
}

void CheckGroups(const WeaponGroupsData& data, const ObjectReader& r) {
    std::set<std::string> names;
    int selected = 0;
    for (size_t g = 0; g < data.groups.size(); ++g) {
        const auto& group = data.groups[g];
        // Groups and weapons share the save's one name space.
        if (!names.insert(group.name).second) r.Fail(Index("groups", g) + ".name", "repeats a name");
        for (size_t i = 0; i < group.items.size(); ++i) {
            if (!names.insert(group.items[i].weapon).second) {
                r.Fail(Index("groups", g) + "." + Index("items", i) + ".weapon", "\"" + group.items[i].weapon + "\" is already in the collection");
            }
        }
        if (!group.isSelect) continue;
        ++selected;
        if (group.progress < group.maxProgress) r.Fail(Index("groups", g) + ".isSelect", "the selected group must be owned");
    }
    if (selected != 1) r.Fail("groups", "exactly one group must start selected, found " + std::to_string(selected));
}

}  // namespace

int WeaponGroupsData::UnlockValue(int level) const {
    if (unlockPerLevel.empty()) return 0;
    const size_t i = static_cast<size_t>(std::max(level, 1) - 1);
    return unlockPerLevel[std::min(i, unlockPerLevel.size() - 1)];
}

std::shared_ptr<WeaponGroupsData> WeaponGroupsData::FromJson(const Json& json, const std::string& path) {
    ObjectReader r(json, path, "");
    r.OnlyKeys({"unlockPerLevel", "groups"});
    auto data = std::make_shared<WeaponGroupsData>();
    const Json& values = r.Array("unlockPerLevel");
    for (size_t i = 0; i < values.size(); ++i) {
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
