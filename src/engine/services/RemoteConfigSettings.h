#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace lf {

// How the local remote-configuration service behaves, a content file such as
// config/remote_config.json:
//   {"document": "config/remote_values.json", "latency": 0.2, "fetchLatency": 0.8,
//    "isOffline": false, "throttleFetches": 5, "throttleWindow": 3600}
// `document` is the fetched file: a content path, an absolute path or a
// file:// URL, so the studio can point a build at a file of its own and
// change the values without rebuilding. A fetch waits `fetchLatency`
// seconds, other operations `latency`; more than `throttleFetches` fetches
// within `throttleWindow` seconds are refused as throttled until the window
// has passed, and `isOffline` fails every fetch.
class RemoteConfigSettings {
public:
    std::string document;
    float latency = 0.2f;
    float fetchLatency = 0.8f;
    bool isOffline = false;
    int throttleFetches = 5;
    double throttleWindow = 3600;

    // Throws ContentError naming the file and the field.
    static std::shared_ptr<RemoteConfigSettings> Load(const std::filesystem::path& file, const std::string& path);
    static std::shared_ptr<RemoteConfigSettings> FromJson(const nlohmann::ordered_json& json, const std::string& path);
};

}  // namespace lf
