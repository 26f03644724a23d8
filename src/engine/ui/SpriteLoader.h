#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/Sprite.h"

namespace lf {

// Sprites from content: a PNG file is a sprite of the whole picture; a JSON
// file describes a region of a picture or a shape the renderer draws:
// {"texture": "ui/atlas.png", "rect": [0, 0, 0.5, 0.5], "border": [8, 8, 8, 8]}
// or {"shape": "coin", "pixelSize": [128, 128], "tint": "#FFD700"}.
class SpriteLoader {
public:
    using Json = nlohmann::ordered_json;
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, const std::string& path);
    static std::shared_ptr<Sprite> FromJson(const Json& root, const std::string& path);
    // The width and height in a PNG file's header; false when it is not a PNG.
    static bool ReadPngSize(const std::filesystem::path& file, Vec2& size);
};

}  // namespace lf
