#include "engine/render/gl/Screenshot.h"

#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/PngFile.h"

namespace lf {

PixelImage Screenshot::Capture(int width, int height) {
    PixelImage image(width, height);
    if (image.isEmpty()) return image;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes().data());
    // The window's alpha is whatever blending left there; a picture of the screen is opaque.
    auto& bytes = image.bytes();
    for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
    image.FlipRows();
    return image;
}

void Screenshot::Write(const std::filesystem::path& file, int width, int height) {
    PngFile::Write(file, Capture(width, height));
}

}  // namespace lf
