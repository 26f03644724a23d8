#pragma once
#include <string_view>

#include "engine/render/gl/GlTexture.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/TextLayout.h"

namespace lf {

class Font;
class QuadBatch;

// Draws texts through the glyph atlas: layout, glyphs fetched (rasterised on
// first use), the atlas page re-uploaded when it changed, one quad per glyph.
class TextRenderer {
public:
    struct Request {
        std::string_view text;
        Vec4 rect{0};  // x, y, width, height in pixels; origin bottom-left
        int pixelSize = 16;
        TextLayout::TypeAlignH alignH = TextLayout::TypeAlignH::Left;
        TextLayout::TypeAlignV alignV = TextLayout::TypeAlignV::Top;
        bool isWrap = true;
        bool isRich = true;
        float lineSpacing = 1;
        Vec4 colour{1};
    };

    explicit TextRenderer(Font& font, int pageSize = 1024);

    void Draw(QuadBatch& batch, const Request& request);
    // Layout only, for sizing (same rules as Draw).
    TextLayout::Result Measure(const Request& request);
    GlyphAtlas& atlas() { return atlas_; }
    Font& font() { return font_; }

private:
    struct Placed {
        GlyphAtlas::Glyph glyph;
        TextLayout::Placed at;
    };
    std::vector<Placed> FetchGlyphs(const TextLayout::Result& layout, int pixelSize);
    void UploadIfChanged(QuadBatch& batch);

    Font& font_;
    GlyphAtlas atlas_;
    GlTexture page_;
    uint64_t uploadedVersion_ = 0;
};

}  // namespace lf
