/*
 * Turns store settings from a file or from text into a checked object. Load and Parse differ only
 * in how they obtain the JSON; both end in FromJson, which checks the shape, then the keys, then
 * the values. Any failure throws, so a caller never receives half-filled settings.
 */
#include "game/collection/StoreSettings.h"

#include "engine/core/ContentError.h"
#include "engine/core/JsonInput.h"
#include "game/collection/StoreLink.h"

namespace lf {

namespace {

using Json = nlohmann::ordered_json;

// A missing key and a value of the wrong type get separate messages; an empty string passes here
// and is left to the StoreLink checks.
std::string ReadString(const Json& json, const char* key, const std::string& path) {
    auto it = json.find(key);
    if (it == json.end()) throw ContentError(path, key, "missing");
    if (!it->is_string()) throw ContentError(path, key, "expected a string");
    return it->get<std::string>();
}

}  // namespace

std::shared_ptr<StoreSettings> StoreSettings::FromJson(const Json& json, const std::string& path) {
    if (!json.is_object()) throw ContentError(path, "", "expected a JSON object");
    // Unknown keys are refused before the known ones are read, so a misspelt key is reported by
    // its own name, not as a missing setting.
    for (const auto& item : json.items()) {
        if (item.key() != "storeBase" && item.key() != "applicationId") throw ContentError(path, item.key(), "no such setting");
    }
    auto settings = std::make_shared<StoreSettings>();
    settings->storeBase = ReadString(json, "storeBase", path);
    settings->applicationId = ReadString(json, "applicationId", path);
    // These are the same checks StoreLink::Url makes, so a bad value is reported at load.
    if (!StoreLink::IsStoreBase(settings->storeBase)) {
        throw ContentError(path, "storeBase", "\"" + settings->storeBase + "\": expected https:// and a host name, nothing after it");
    }
    if (!StoreLink::IsApplicationId(settings->applicationId)) {
        throw ContentError(path, "applicationId",
                           "\"" + settings->applicationId + "\": expected letters, digits, dots and underscores only");
    }
    return settings;
}

std::shared_ptr<StoreSettings> StoreSettings::Parse(std::string_view text, const std::string& path) {
    return FromJson(JsonInput::ParseContent(text, path), path);
}

std::shared_ptr<StoreSettings> StoreSettings::Load(const std::filesystem::path& file, const std::string& path) {
    return FromJson(JsonInput::ReadContent(file, path), path);
}

}  // namespace lf
