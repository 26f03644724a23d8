#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace lf {

// The identifiers and behaviour of the analytics, attribution and social
// services, a content file such as config/analytics.json. The identifiers
// are the studio's accounts with each service; they are settings so a build
// for another account changes no code, and they are never logged.
//   {"eventLog": "Analytics/events.jsonl",
//    "designGameKey": "...", "designSecretKey": "...",
//    "appAnalyticsAppId": "...", "isDependencyAvailable": true, "dependencyLatency": 0.3,
//    "attributionAppToken": "...",
//    "socialAppId": "...", "socialClientToken": "...", "socialLatency": 0.2}
// `eventLog` is a path under the persistent data directory.
class AnalyticsSettings {
public:
    std::string eventLog = "Analytics/events.jsonl";
    std::string designGameKey;
    std::string designSecretKey;
    std::string appAnalyticsAppId;
    bool isDependencyAvailable = true;
    float dependencyLatency = 0.3f;
    std::string attributionAppToken;
    std::string socialAppId;
    std::string socialClientToken;
    float socialLatency = 0.2f;

    // Throws ContentError naming the file and the field.
    static std::shared_ptr<AnalyticsSettings> Load(const std::filesystem::path& file, const std::string& path);
    static std::shared_ptr<AnalyticsSettings> FromJson(const nlohmann::ordered_json& json, const std::string& path);
};

}  // namespace lf
