/*
 * Load and Parse differ only in where the JSON comes from; both pass it to FromJson, which does
 * the checking, so the same rules hold for a file and for text.
 */
#include "game/services/MediationSettings.h"

#include "engine/core/ContentError.h"
#include "engine/core/JsonInput.h"

namespace lf {

std::shared_ptr<MediationSettings> MediationSettings::FromJson(const nlohmann::ordered_json& json,
                                                               const std::string& path) {
    if (!json.is_object()) throw ContentError(path, "", "expected a JSON object");
    for (const auto& item : json.items()) {
        // Unknown keys are refused first, so a misspelt key is reported as written rather than as
        // a missing androidAppKey.
        if (item.key() != "androidAppKey") throw ContentError(path, item.key(), "no such setting");
    }
    const auto it = json.find("androidAppKey");
    if (it == json.end()) throw ContentError(path, "androidAppKey", "missing");
    // The type is tested first because get<std::string> on a number would throw the JSON library's
    // own exception, not ContentError.
    if (!it->is_string() || it->get<std::string>().empty()) {
        throw ContentError(path, "androidAppKey", "expected the application key as a non-empty string");
    }
    auto settings = std::make_shared<MediationSettings>();
    settings->androidAppKey = it->get<std::string>();
    return settings;
}

std::shared_ptr<MediationSettings> MediationSettings::Parse(std::string_view text, const std::string& path) {
    return FromJson(JsonInput::ParseContent(text, path), path);
}

std::shared_ptr<MediationSettings> MediationSettings::Load(const std::filesystem::path& file, const std::string& path) {
    return FromJson(JsonInput::ReadContent(file, path), path);
}

}  // namespace lf
