#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/MathUtil.h"

namespace lf {

class Font;

// Glyphs rasterised on first use into one 8-bit coverage page, packed in
// shelves. When the page is full it starts over empty (the generation
// changes): texts drawn this frame are laid out again by their drawer.
class GlyphAtlas {
public:
    struct Glyph {
        Vec4 uv{0};  // u0, v0 (top), u1, v1 (bottom)
        int width = 0;
        int height = 0;
        int bearingX = 0;
        int bearingY = 0;
        float advance = 0;
    };

    GlyphAtlas(Font& font, int pageSize = 1024);

    // The glyph at a whole pixel size; rasterised now if it is not in the page.
    // A copy: a later call may start the page over.
    Glyph Get(char32_t codePoint, int pixelSize);

    int pageSize() const { return pageSize_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Bumped whenever pixels change; the drawer re-uploads on a change.
    uint64_t version() const { return version_; }
    // Bumped whenever the page starts over; earlier glyph rectangles are void.
    uint64_t generation() const { return generation_; }
    size_t glyphCount() const { return glyphs_.size(); }
    Font& font() const { return font_; }

private:
    bool Place(int width, int height, int& x, int& y);
    void Reset();

    static constexpr int kPadding = 1;
    Font& font_;
    int pageSize_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    uint64_t version_ = 1;
    uint64_t generation_ = 1;
};

}  // namespace lf
