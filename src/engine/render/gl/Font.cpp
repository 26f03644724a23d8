/*
 * Loads one FreeType face and turns code points into coverage bitmaps, advances and line metrics.
 * Requests that depend on size clamp it first, then go through SelectSize, which sets it on the
 * shared face before anything is read back. A glyph load overwrites the face's single glyph slot,
 * so results are copied out at once. Advances are cached by code point and size, bitmaps are not.
 */
#include "engine/render/gl/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace lf {

namespace {
FT_Library Lib(void* p) { return static_cast<FT_Library>(p); }
FT_Face Face(void* p) { return static_cast<FT_Face>(p); }
int ClampSize(int pixelSize) { return std::clamp(pixelSize, Font::kMinPixelSize, Font::kMaxPixelSize); }
// Size in the high 32 bits, code point in the low: 'A' (0x41) at 16 pixels gives 0x1000000041.
uint64_t Key(char32_t codePoint, int pixelSize) { return (uint64_t(pixelSize) << 32) | codePoint; }
}  // namespace

Font::Font(const std::filesystem::path& file, int faceIndex) : file_(file) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
    library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.string().c_str(), faceIndex, &face) != 0) {
        // The destructor does not run for a constructor that throws, so the library has to be
        // closed here.
        FT_Done_FreeType(library);
        library_ = nullptr;
        throw std::runtime_error(file.string() + ": not a font FreeType can open");
    }
    face_ = face;
}

Font::~Font() {
    // The face goes first, because closing the library also destroys the faces still open in it.
    if (face_) FT_Done_Face(Face(face_));
    if (library_) FT_Done_FreeType(Lib(library_));
}

bool Font::SelectSize(int pixelSize) {
    // currentSize_ starts at 0, below the smallest clamped size, so the first request does reach
    // FreeType.
    if (pixelSize == currentSize_) return true;
    if (FT_Set_Pixel_Sizes(Face(face_), 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    currentSize_ = pixelSize;
    return true;
}

bool Font::HasGlyph(char32_t codePoint) const { return FT_Get_Char_Index(Face(face_), codePoint) != 0; }

bool Font::LoadGlyph(char32_t codePoint, int pixelSize, bool isRendered) {
    if (!SelectSize(pixelSize)) return false;
    // A code point the face lacks gives index 0, the font's missing-glyph shape, which then loads
    // like any other.
    const FT_UInt index = FT_Get_Char_Index(Face(face_), codePoint);
    const FT_Int32 flags = isRendered ? (FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) : FT_LOAD_DEFAULT;
    return FT_Load_Glyph(Face(face_), index, flags) == 0;
}

Font::Bitmap Font::Render(char32_t codePoint, int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    Bitmap out;
    if (!LoadGlyph(codePoint, pixelSize, true)) return out;
    const FT_GlyphSlot slot = Face(face_)->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.bearingX = slot->bitmap_left;
    out.bearingY = slot->bitmap_top;
    // FreeType counts advances in 1/64 pixel: 640 becomes 10.0.
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // pitch is the byte step from row to row and can exceed the width; copying row by row
        // leaves coverage tightly packed.
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(y) * out.width);
    }
    return out;
}

float Font::Advance(char32_t codePoint, int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    const uint64_t key = Key(codePoint, pixelSize);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    float advance = 0;
    if (LoadGlyph(codePoint, pixelSize, false)) advance = static_cast<float>(Face(face_)->glyph->advance.x) / 64.0f;
    // A failed load is stored as 0 too, so it is not tried again.
    advances_.emplace(key, advance);
    return advance;
}

GlyphMetrics::Line Font::LineAt(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    Line line;
    if (!SelectSize(pixelSize)) return line;
    const FT_Size_Metrics& m = Face(face_)->size->metrics;
    line.ascender = static_cast<float>(m.ascender) / 64.0f;
    // FreeType gives the descender as negative below the baseline, while Line wants it positive.
    line.descender = -static_cast<float>(m.descender) / 64.0f;
    line.lineHeight = static_cast<float>(m.height) / 64.0f;
    return line;
}

}  // namespace lf
