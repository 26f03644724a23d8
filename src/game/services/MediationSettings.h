#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace lf {

// The game's account with the ad-mediation service, a content file such as
// config/ads.json: {"androidAppKey": "<the key the service issued>"}. The
// key identifies the studio's account: it is read from here only, and never
// logged.
class MediationSettings {
public:
    std::string androidAppKey;

    // The asset loader. Throws ContentError naming the file and the field.
    static std::shared_ptr<MediationSettings> Load(const std::filesystem::path& file, const std::string& path);
    static std::shared_ptr<MediationSettings> Parse(std::string_view text, const std::string& path);
    static std::shared_ptr<MediationSettings> FromJson(const nlohmann::ordered_json& json, const std::string& path);
};

}  // namespace lf
