#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace lf {

// Where the rate prompt sends a happy player, a content file such as
// config/store.json:
//   {"storeBase": "https://store.example", "applicationId": "com.example.game"}
// `storeBase` is the store's address (https and a host, no path);
// `applicationId` is the identifier the desktop build reports for itself
// (a phone reports its own package).
class StoreSettings {
public:
    std::string storeBase;
    std::string applicationId;

    // The asset loader. Throws ContentError naming the file and the field
    // for a missing, unknown or malformed setting.
    static std::shared_ptr<StoreSettings> Load(const std::filesystem::path& file, const std::string& path);
    static std::shared_ptr<StoreSettings> Parse(std::string_view text, const std::string& path);
    static std::shared_ptr<StoreSettings> FromJson(const nlohmann::ordered_json& json, const std::string& path);
};

}  // namespace lf
