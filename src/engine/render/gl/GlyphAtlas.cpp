/*
 * Serves glyphs from a cache, rendering missing ones through the font and copying their coverage
 * into a shared page. Get asks Place for a spot; when none is left, Reset empties page and cache
 * and Get tries once more. Callers watch version and generation to learn that pixels or earlier
 * rectangles changed.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/gl/Font.h"

namespace lf {

// pageSize_ is declared before pixels_, so it has already been raised to at least 64 when the
// buffer is sized from it.
GlyphAtlas::GlyphAtlas(Font& font, int pageSize)
    : font_(font), pageSize_(std::max(pageSize, 64)), pixels_(static_cast<size_t>(pageSize_) * pageSize_, 0) {}

void GlyphAtlas::Reset() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    ++version_;
    Log::Info("glyph atlas full: starting a fresh page");
}

// Fills shelves left to right, then opens the next below the tallest glyph. On a 64-pixel page,
// 30x20 glyphs take 31x21 with padding: two land at x 0 and 31, the third would end at 93 and so
// starts a shelf at y 21.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + kPadding;
    const int h = height + kPadding;
    if (w > pageSize_ || h > pageSize_) return false;
    if (shelfX_ + w > pageSize_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > pageSize_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

GlyphAtlas::Glyph GlyphAtlas::Get(char32_t codePoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, Font::kMinPixelSize, Font::kMaxPixelSize);
    const uint64_t key = (uint64_t(pixelSize) << 32) | codePoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    const Font::Bitmap bitmap = font_.Render(codePoint, pixelSize);
    Glyph glyph;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    glyph.bearingX = bitmap.bearingX;
    glyph.bearingY = bitmap.bearingY;
    glyph.advance = bitmap.advance;
    int x = 0;
    int y = 0;
    // Blank glyphs such as a space need no room; they are still cached for their advance.
    if (bitmap.width > 0 && bitmap.height > 0 && !Place(bitmap.width, bitmap.height, x, y)) {
        Reset();
        if (!Place(bitmap.width, bitmap.height, x, y)) {
            glyph.width = glyph.height = 0;  // bigger than a page: advance only
        }
    }
    if (glyph.width > 0) {
        for (int row = 0; row < glyph.height; ++row) {
            const auto* src = bitmap.coverage.data() + static_cast<ptrdiff_t>(row) * glyph.width;
            std::copy(src, src + glyph.width, pixels_.begin() + static_cast<ptrdiff_t>(y + row) * pageSize_ + x);
        }
        const float s = static_cast<float>(pageSize_);
        // The rectangle covers the glyph without its padding, as fractions of the page.
        glyph.uv = Vec4(x / s, y / s, (x + glyph.width) / s, (y + glyph.height) / s);
        ++version_;
    }
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace lf
