#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/persistence/DesCbc.h"

namespace lf {

// The store's cipher settings, a content file such as config/save.json:
//   {"secret": "<16 hex digits>", "addSecret": "<16 hex digits>"}
// `secret` is the DES key, `addSecret` the CBC initialisation vector. Files
// are readable only with the pair that wrote them.
class SaveSettings {
public:
    DesCbc::Block secret{};
    DesCbc::Block addSecret{};

    // The asset loader. Throws ContentError naming the file and the field
    // for a missing or malformed value and for a weak or semi-weak key.
    static std::shared_ptr<SaveSettings> Load(const std::filesystem::path& file, const std::string& path);
    static std::shared_ptr<SaveSettings> Parse(std::string_view text, const std::string& path);
    static std::shared_ptr<SaveSettings> FromJson(const nlohmann::ordered_json& json, const std::string& path);
};

}  // namespace lf
