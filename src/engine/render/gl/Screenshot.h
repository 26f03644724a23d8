#pragma once
#include <filesystem>

#include "engine/render/gl/PixelImage.h"

namespace lf {

// Reads back what was drawn into the current framebuffer (before the swap).
class Screenshot {
public:
    // Rows from the top, as pictures are stored; alpha forced opaque.
    static PixelImage Capture(int width, int height);
    // Throws std::runtime_error naming the file when it cannot be written.
    static void Write(const std::filesystem::path& file, int width, int height);
};

}  // namespace lf
