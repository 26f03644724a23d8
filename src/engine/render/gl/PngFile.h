#pragma once
#include <filesystem>

#include "engine/render/gl/PixelImage.h"

namespace lf {

// PNG reading and writing for screenshots, golden pictures and content textures.
class PngFile {
public:
    // Throws std::runtime_error naming the file when it is missing or not a picture.
    static PixelImage Read(const std::filesystem::path& file);
    // Throws std::runtime_error naming the file when it cannot be written.
    static void Write(const std::filesystem::path& file, const PixelImage& image);
};

}  // namespace lf
