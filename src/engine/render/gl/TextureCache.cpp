/*
 * Finds or makes the GPU texture for a picture and keeps it in one of three maps: files by content
 * path, painted shapes by name and size, made textures by object address. Sprite requests are
 * routed to the file or painted path, and texture requests to the file path or to an upload of
 * their own pixels. Whatever cannot be served falls back to one shared white texture. Callers get
 * references into std::map nodes, which stay valid while other entries are added.
 */
#include "engine/render/gl/TextureCache.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/PixelImage.h"
#include "engine/render/gl/PngFile.h"
#include "engine/render/gl/SpritePainter.h"
#include "engine/ui/Sprite.h"

namespace lf {

namespace {

// Doubles from 16 until the longer side fits, stopping at 512: 100x40 gives 128, 900x20 gives 512.
// Rounding to a few sizes lets sprites of similar size share one painted texture.
int PaintSize(const Vec2& pixelSize) {
    const int wanted = static_cast<int>(std::max(pixelSize.x, pixelSize.y));
    int size = 16;
    while (size < wanted && size < 512) size *= 2;
    return size;
}

}  // namespace

const GlTexture& TextureCache::White() {
    if (!white_.isValid()) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        white_ = GlTexture::Create(1, 1, GlTexture::TypeFormat::Rgba8, pixel, {});
    }
    return white_;
}

const GlTexture& TextureCache::ForFile(const std::string& contentPath) {
    // An invalid entry is a remembered failure, so the file is not read or logged again.
    if (auto it = files_.find(contentPath); it != files_.end()) return it->second.isValid() ? it->second : White();
    // The entry is inserted before the read, so a throw leaves an empty texture behind as the mark
    // of failure.
    GlTexture& gl = files_[contentPath];
    try {
        const PixelImage image = PngFile::Read(Assets::ContentRoot() / contentPath);
        gl = GlTexture::FromImage(image, {true, true, true});
    } catch (const std::runtime_error& e) {
        Log::Warn("texture {} drawn white: {}", contentPath, e.what());
    }
    return gl.isValid() ? gl : White();
}

const GlTexture& TextureCache::ForTexture(const std::shared_ptr<Texture>& texture) {
    if (!texture) return White();
    if (texture->pixels.empty()) return texture->path.empty() ? White() : ForFile(texture->path);
    auto it = made_.find(texture.get());
    // A new Texture can be allocated at the address of a dead one, so the weak pointer must still
    // lead to this same object before the copy is reused.
    if (it != made_.end() && it->second.texture.lock() == texture) return it->second.gl;
    const size_t expected = static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4;
    // Four bytes per pixel: a 2x2 texture needs exactly 16. The sign tests come first because a
    // negative side would have wrapped to a huge value in the product above.
    if (texture->width <= 0 || texture->height <= 0 || texture->pixels.size() != expected) {
        Log::Warn("texture {} drawn white: {}x{} pixels do not match its {} bytes", texture->name, texture->width,
                  texture->height, texture->pixels.size());
        return White();
    }
    Made& made = made_[texture.get()];
    made.texture = texture;
    made.gl = GlTexture::Create(texture->width, texture->height, GlTexture::TypeFormat::Rgba8, texture->pixels.data(),
                                {true, true, true});
    return made.gl;
}

const GlTexture& TextureCache::Painted(std::string_view shape, int size) {
    // The size is part of the key, so one shape at 64 and at 128 makes two textures.
    const std::string key = std::string(shape) + "@" + std::to_string(size);
    if (auto it = painted_.find(key); it != painted_.end()) return it->second;
    if (!SpritePainter::IsKnown(shape)) Log::Warn("sprite shape '{}' is not one the renderer paints", shape);
    const PixelImage image = SpritePainter::Paint(shape, size, font_);
    // UI sprites are drawn near their painted size: mipmaps would only blur squeezed 9-slice bands.
    return painted_[key] = GlTexture::FromImage(image, {true, false, false});
}

const GlTexture& TextureCache::ForSprite(const Sprite& sprite) {
    if (!sprite.texturePath.empty()) return ForFile(sprite.texturePath);
    if (!sprite.shape.empty()) return Painted(sprite.shape, PaintSize(sprite.pixelSize));
    return White();
}

// File and painted copies are kept. A reference from ForTexture ends with its entry, so none may
// be in use across this call.
void TextureCache::Prune() {
    std::erase_if(made_, [](const auto& kv) { return kv.second.texture.expired(); });
}

}  // namespace lf
