#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/gl/GlTexture.h"

namespace lf {

class Font;
class Sprite;
class Texture;

// GPU copies of the pictures materials and sprites name: content files
// decoded on first use, made textures uploaded from their pixels, icons
// painted from their shape names. A picture that cannot be read is logged
// once, naming the file, and drawn white.
class TextureCache {
public:
    explicit TextureCache(Font* font = nullptr) : font_(font) {}

    const GlTexture& White();
    const GlTexture& ForTexture(const std::shared_ptr<Texture>& texture);
    const GlTexture& ForSprite(const Sprite& sprite);
    const GlTexture& Painted(std::string_view shape, int size);
    const GlTexture& ForFile(const std::string& contentPath);
    // Forgets copies of made textures that no longer exist.
    void Prune();
    size_t size() const { return made_.size() + files_.size() + painted_.size(); }

private:
    struct Made {
        std::weak_ptr<Texture> texture;
        GlTexture gl;
    };
    Font* font_;
    GlTexture white_;
    std::map<const Texture*, Made> made_;
    std::map<std::string, GlTexture, std::less<>> files_;
    std::map<std::string, GlTexture, std::less<>> painted_;
};

}  // namespace lf
