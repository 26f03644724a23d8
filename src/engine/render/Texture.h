#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace lf {

// An image materials refer to. Content textures are PNG or JPEG files, only
// checked here (the renderer decodes them); made textures carry their pixels.
class Texture {
public:
    std::string name;
    std::string path;  // under the content root; empty for a made texture
    int width = 0;     // known for made textures and PNG files, else 0 until decoded
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA8, bottom row first; made textures only

    static std::shared_ptr<Texture> Solid(std::string name, int width, int height, const Vec4& color);
    // Throws ContentError when the file is missing or is not a PNG or JPEG image.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, const std::string& path);
};

}  // namespace lf
