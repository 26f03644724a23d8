/*
 * Checks the path from finding a system font to glyph pixels in an atlas page. One Font is opened
 * per test suite from whatever FontLocator finds, and the fixture tests share it; each atlas test
 * then builds its own page on top. Two further tests provoke failures and look for the family,
 * package or file name in the exception text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/render/gl/Font.h"
#include "engine/render/gl/FontLocator.h"
#include "engine/render/gl/GlyphAtlas.h"

namespace lf::test {
namespace {

class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const FontLocator::Found found = FontLocator::Find();
        font = std::make_unique<Font>(found.file, found.faceIndex);
    }
    static void TearDownTestSuite() { font.reset(); }
    // GlyphAtlasTest inherits this same static. GoogleTest runs the suite setup and teardown once
    // per suite, so the font is released after one suite and opened again for the next.
    static inline std::unique_ptr<Font> font;
};

TEST_F(FontTest, CoversTheLevelCaption) {
    for (char32_t c : std::u32string_view(U"关卡 12")) {
        EXPECT_TRUE(font->HasGlyph(c)) << static_cast<unsigned>(c);
    }
}

TEST_F(FontTest, RendersCoverageWithinTheLineBox) {
    const Font::Bitmap glyph = font->Render(U'关', 32);
    ASSERT_GT(glyph.width, 10);
    ASSERT_GT(glyph.height, 10);
    EXPECT_GT(glyph.advance, 20);
    const GlyphMetrics::Line line = font->LineAt(32);
    EXPECT_LE(glyph.bearingY, line.ascender + 1);
    int inked = 0;
    // Counts pixels more than half covered, so faint edge pixels alone can't pass for a drawn
    // glyph.
    for (auto v : glyph.coverage) inked += v > 128;
    EXPECT_GT(inked, 40);
}

TEST_F(FontTest, AbsurdSizesAreClampedNotPassedOn) {
    EXPECT_GT(font->Advance(U'a', 0), 0);
    EXPECT_NO_THROW(font->Render(U'a', 1 << 20));
}

TEST(FontLocatorTest, MissingFamilyNamesThePackage) {
    try {
        FontLocator::Find("No Such Family 12345");
        FAIL() << "found a font that does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("fonts-wqy-microhei"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No Such Family 12345"), std::string::npos) << e.what();
    }
}

TEST(FontFileTest, UnreadableFileIsNamed) {
    try {
        Font bad("/nonexistent/font.ttf");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos);
    }
}

class GlyphAtlasTest : public FontTest {};

TEST_F(GlyphAtlasTest, RasterisesOnceAndCopiesCoverageIntoThePage) {
    GlyphAtlas atlas(*font, 256);
    const auto first = atlas.Get(U'卡', 24);
    const uint64_t version = atlas.version();
    const auto again = atlas.Get(U'卡', 24);
    // An unchanged version shows that the second Get was served from the page without writing to
    // it.
    EXPECT_EQ(atlas.version(), version);
    EXPECT_EQ(first.uv, again.uv);
    ASSERT_GT(first.width, 0);
    // uv holds fractions of the page: on a 256 page, 0.125 is texel 32.
    const int x0 = static_cast<int>(first.uv.x * 256);
    const int y0 = static_cast<int>(first.uv.y * 256);
    int inked = 0;
    for (int y = y0; y < y0 + first.height; ++y) {
        for (int x = x0; x < x0 + first.width; ++x) inked += atlas.pixels()[y * 256 + x] > 0;
    }
    EXPECT_GT(inked, 20);
}

TEST_F(GlyphAtlasTest, SizesAreSeparateEntries) {
    GlyphAtlas atlas(*font, 256);
    EXPECT_NE(atlas.Get(U'a', 12).uv, atlas.Get(U'a', 24).uv);
    EXPECT_EQ(atlas.glyphCount(), 2u);
}

TEST_F(GlyphAtlasTest, FullPageStartsOverInsteadOfOverflowing) {
    GlyphAtlas atlas(*font, 64);
    const uint64_t generation = atlas.generation();
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        const auto g = atlas.Get(c, 20);
        // z and w are the far corner, so a value above 1 would reach past the page.
        EXPECT_LE(g.uv.z, 1.0f);
        EXPECT_LE(g.uv.w, 1.0f);
    }
    EXPECT_GT(atlas.generation(), generation);
}

TEST_F(GlyphAtlasTest, GlyphLargerThanThePageKeepsItsAdvance) {
    GlyphAtlas atlas(*font, 64);
    const auto g = atlas.Get(U'W', 200);
    // Nothing is drawn, yet the advance survives, so text after the glyph keeps its place.
    EXPECT_EQ(g.width, 0);
    EXPECT_GT(g.advance, 64);
}

}  // namespace
}  // namespace lf::test
