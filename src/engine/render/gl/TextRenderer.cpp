/*
 * Draws a text request as textured quads, one per visible glyph. The text is laid out first, then
 * its glyphs are fetched into the atlas, and after that the atlas is uploaded, because fetching
 * can change its pixels. The quads are added last, against the page they will be drawn with.
 */
#include "engine/render/gl/TextRenderer.h"

#include <cmath>

#include "engine/render/gl/Font.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/RichText.h"

namespace lf {

TextRenderer::TextRenderer(Font& font, int pageSize) : font_(font), atlas_(font, pageSize) {}

// Draw uses this same layout, so a measured size matches what is drawn. The rectangle's z and w
// are its width and height.
TextLayout::Result TextRenderer::Measure(const Request& r) {
    TextLayout::Settings settings;
    settings.width = r.rect.z;
    settings.height = r.rect.w;
    settings.pixelSize = r.pixelSize;
    settings.alignH = r.alignH;
    settings.alignV = r.alignV;
    settings.isWrap = r.isWrap;
    settings.lineSpacing = r.lineSpacing;
    return TextLayout::Layout(RichText::Parse(r.text, r.colour, r.isRich), settings, font_);
}

std::vector<TextRenderer::Placed> TextRenderer::FetchGlyphs(const TextLayout::Result& layout, int pixelSize) {
    std::vector<Placed> out;
    // A page that starts over midway voids the glyphs fetched before; the
    // second pass starts on an empty page and fits.
    for (int pass = 0; pass < 2; ++pass) {
        out.clear();
        // Read before the fetches and compared after them: an unchanged value means the glyphs
        // collected in this pass belong to the same page.
        const uint64_t generation = atlas_.generation();
        for (const auto& at : layout.glyphs) out.push_back({atlas_.Get(at.codePoint, pixelSize), at});
        if (atlas_.generation() == generation) break;
    }
    return out;
}

void TextRenderer::UploadIfChanged(QuadBatch& batch) {
    // Returning early while the version is unchanged avoids both the flush and the upload.
    if (page_.isValid() && uploadedVersion_ == atlas_.version()) return;
    // Quads already queued were laid out against the page as it was.
    batch.Flush();
    if (!page_.isValid()) {
        page_ = GlTexture::Create(atlas_.pageSize(), atlas_.pageSize(), GlTexture::TypeFormat::R8,
                                  atlas_.pixels().data(), {});
    } else {
        page_.Upload(atlas_.pixels().data());
    }
    uploadedVersion_ = atlas_.version();
}

void TextRenderer::Draw(QuadBatch& batch, const Request& r) {
    if (r.text.empty()) return;
    const std::vector<Placed> glyphs = FetchGlyphs(Measure(r), r.pixelSize);
    UploadIfChanged(batch);
    batch.SetTexture(&page_, true);
    // The layout's y grows down from the top while the quads' y grows up. For a rectangle at y 100
    // with height 40, a pen at 12 puts the baseline at 128.
    const float top = r.rect.y + r.rect.w;
    for (const Placed& p : glyphs) {
        const GlyphAtlas::Glyph& g = p.glyph;
        // Glyphs without pixels need no quad; the layout has already counted their advance.
        if (g.width == 0 || g.height == 0) continue;
        // Whole pixels keep small text crisp.
        const float x0 = std::round(r.rect.x + p.at.pen.x) + static_cast<float>(g.bearingX);
        const float y1 = std::round(top - p.at.pen.y) + static_cast<float>(g.bearingY);
        const float x1 = x0 + static_cast<float>(g.width);
        const float y0 = y1 - static_cast<float>(g.height);
        const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        // Corners start at the lower left, so uv.w goes with the bottom edge and uv.y with the
        // top.
        const Vec2 uv[4] = {{g.uv.x, g.uv.w}, {g.uv.z, g.uv.w}, {g.uv.z, g.uv.y}, {g.uv.x, g.uv.y}};
        batch.AddQuad(corners, uv, p.at.colour);
    }
}

}  // namespace lf
