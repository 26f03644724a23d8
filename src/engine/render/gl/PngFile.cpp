/*
 * Moves pictures between disk and PixelImage through the stb libraries, as four channels per
 * pixel. Read copies stb's buffer and frees it; Write goes through a temporary file, and both turn
 * failures into exceptions.
 */
#include "engine/render/gl/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <stdexcept>
#include <system_error>

namespace lf {

PixelImage PngFile::Read(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes stb expand grey or RGB files, so the buffer is width * height *
    // 4 bytes, exactly what PixelImage holds.
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        throw std::runtime_error(file.string() + ": cannot read picture: " + (reason ? reason : "unknown reason"));
    }
    PixelImage image(width, height);
    std::memcpy(image.bytes().data(), data, image.bytes().size());
    stbi_image_free(data);
    return image;
}

void PngFile::Write(const std::filesystem::path& file, const PixelImage& image) {
    if (image.isEmpty()) throw std::runtime_error(file.string() + ": no picture to write");
    if (file.has_parent_path()) {
        std::error_code ec;
        // The error is not checked here: if the folder is still missing, stbi_write_png fails
        // below and that throws.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // Written beside the target and renamed, so a reader never sees half a file.
    const std::filesystem::path temp = file.string() + ".tmp";
    const int ok = stbi_write_png(temp.string().c_str(), image.width(), image.height(), 4, image.bytes().data(),
                                  image.width() * 4);
    if (!ok) throw std::runtime_error(file.string() + ": cannot write picture");
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) throw std::runtime_error(file.string() + ": cannot write picture: " + ec.message());
}

}  // namespace lf
