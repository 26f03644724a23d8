/*
 * Checks that the buffer holds exactly four bytes a pixel before handing it to stb; a 2 by 2 image
 * needs 16 bytes, in rows of 8 without padding.
 */
#include "tools/modelgen/PngWriter.h"

#include <stb_image_write.h>

#include <stdexcept>

namespace lf::tools {

void PngWriter::Write(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        throw std::runtime_error("image size does not match its pixels: " + file.string());
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace lf::tools
