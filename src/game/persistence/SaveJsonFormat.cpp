/*
 * Turns a SaveData record into compact JSON text and back. Write appends keys and values by hand
 * in a fixed order, while Read parses the text into a tree and picks out the fields by name. The
 * Read helpers share one contract: an absent key leaves the output untouched, and a wrong kind
 * throws with the path of the value. A field added to SaveData must be added to both Write and
 * Read, since neither uses VisitFields.
 */
#include "game/persistence/SaveJsonFormat.h"

#include <climits>
#include <cstdint>

#include "engine/core/JsonInput.h"
#include "game/persistence/SaveFormatError.h"

namespace lf {

namespace {

// `where` is either empty or a path ending in a slash, so a bad count in the third item is
// reported as "parameters/2/progress".
[[noreturn]] void WrongKind(const std::string& where, const char* key, const char* expected) {
    throw SaveFormatError("\"" + where + key + "\": expected " + expected);
}

// Integers beyond 32 bits saturate; the range rules of each field apply later.
int Saturate(const nlohmann::ordered_json& j) {
    // Unsigned values are handled apart because one above the int64_t range would turn negative in
    // the signed read below. For example, 3000000000 becomes 2147483647.
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        return u > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(u);
    }
    const auto i = j.get<int64_t>();
    if (i > INT_MAX) return INT_MAX;
    if (i < INT_MIN) return INT_MIN;
    return static_cast<int>(i);
}

}  // namespace

// The record is small and rewritten on every change, so the text is built
// directly; strings still go through the JSON library for their escaping.
void SaveJsonFormat::AppendString(std::string& out, const std::string& value) {
    // The library checks UTF-8 while dumping and throws its own type_error; converting it lets
    // SaveJson handle it as a SaveFormatError.
    try {
        out += Json(value).dump();
    } catch (const Json::type_error& e) {
        throw SaveFormatError(std::string("record holds text that is not UTF-8: ") + e.what());
    }
}

// Writes the key without escaping, so it suits only plain literals such as the ones Write passes.
void SaveJsonFormat::AppendKey(std::string& out, std::string_view key) {
    out += '"';
    out += key;
    out += "\":";
}

std::string SaveJsonFormat::Write(const SaveData& save) {
    std::string out;
    // A size estimate to limit regrowth; longer names merely make the string grow.
    out.reserve(160 + save.parameters.size() * 56);
    // The += yields the string itself, so the brace or comma is in place before the key is
    // appended.
    AppendKey(out += '{', "nameSave");
    AppendString(out, save.nameSave);
    AppendKey(out += ',', "level");
    out += std::to_string(save.level);
    AppendKey(out += ',', "levelId");
    out += std::to_string(save.levelId);
    AppendKey(out += ',', "money");
    out += std::to_string(save.money);
    AppendKey(out += ',', "hapticType");
    out += std::to_string(save.hapticType);
    AppendKey(out += ',', "isSound");
    out += save.isSound ? "true" : "false";
    AppendKey(out += ',', "isRateUs");
    out += save.isRateUs ? "true" : "false";
    AppendKey(out += ',', "parameters");
    out += '[';
    for (size_t i = 0; i < save.parameters.size(); ++i) {
        const SaveParameter& p = save.parameters[i];
        if (i > 0) out += ',';
        AppendKey(out += '{', "name");
        AppendString(out, p.name);
        AppendKey(out += ',', "progress");
        out += std::to_string(p.progress);
        AppendKey(out += ',', "isSelect");
        // The literal also closes the item's object, just as the "]}" after the loop closes the
        // list and the record.
        out += p.isSelect ? "true}" : "false}";
    }
    out += "]}";
    return out;
}

void SaveJsonFormat::ReadString(const Json& object, const char* key, std::string& out, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_string()) WrongKind(where, key, "a string");
    out = it->get<std::string>();
}

void SaveJsonFormat::ReadInt(const Json& object, const char* key, int& out, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return;
    // Accepts signed and unsigned integers; a number held as floating point, such as 3.0, is
    // refused rather than rounded.
    if (!it->is_number_integer()) WrongKind(where, key, "an integer");
    out = Saturate(*it);
}

void SaveJsonFormat::ReadBool(const Json& object, const char* key, bool& out, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_boolean()) WrongKind(where, key, "true or false");
    out = it->get<bool>();
}

// An item may lack any of its keys: {"name":"a"} gives progress 0 and isSelect false. Duplicate
// names pass here and are dealt with when SaveSystem builds its map.
SaveParameter SaveJsonFormat::ReadParameter(const Json& object, const std::string& where) {
    if (!object.is_object()) throw SaveFormatError("\"" + where + "\": expected an object");
    SaveParameter p;
    const std::string prefix = where + "/";
    ReadString(object, "name", p.name, prefix);
    ReadInt(object, "progress", p.progress, prefix);
    ReadBool(object, "isSelect", p.isSelect, prefix);
    return p;
}

void SaveJsonFormat::ReadParameters(const Json& object, SaveData& save) {
    auto it = object.find("parameters");
    if (it == object.end()) return;
    if (!it->is_array()) WrongKind("", "parameters", "an array");
    save.parameters.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        // Order is kept, because the map later takes its own order from this list.
        save.parameters.push_back(ReadParameter((*it)[i], "parameters/" + std::to_string(i)));
    }
}

SaveData SaveJsonFormat::Read(std::string_view text) {
    Json root;
    // Parser errors become SaveFormatError, so the caller has one exception type for unreadable
    // text, whichever stage failed.
    try {
        root = JsonInput::Parse(text, JsonInput::kSave);
    } catch (const JsonInputError& e) {
        throw SaveFormatError(std::string("not JSON: ") + e.what());
    }
    if (!root.is_object()) throw SaveFormatError("expected a JSON object");
    // Starts from a default record, not the caller's current one, so an absent "money" reads as 0.
    // Range limits are not applied here.
    SaveData save;
    ReadString(root, "nameSave", save.nameSave, "");
    ReadInt(root, "level", save.level, "");
    ReadInt(root, "levelId", save.levelId, "");
    ReadInt(root, "money", save.money, "");
    ReadInt(root, "hapticType", save.hapticType, "");
    ReadBool(root, "isSound", save.isSound, "");
    ReadBool(root, "isRateUs", save.isRateUs, "");
    ReadParameters(root, save);
    return save;
}

}  // namespace lf
