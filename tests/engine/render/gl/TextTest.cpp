/*
 * Follows text from bytes to placed glyphs: UTF-8 is decoded to code points, colour tags are
 * turned into a colour for each character, and the layout breaks lines and sets pen positions.
 * Each stage is checked on its own, and the layout tests feed parsed text through fixed glyph
 * widths so that expected positions can be worked out by hand. Bad input is kept visible at each
 * stage: broken bytes become U+FFFD and malformed tags stay in the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/gl/GlyphMetrics.h"
#include "engine/render/gl/RichText.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/core/Utf8.h"

namespace lf::test {
namespace {

// ---- UTF-8 -----------------------------------------------------------------

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Utf8DecodeTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8DecodeTest, Decodes) { EXPECT_EQ(Utf8::Decode(GetParam().bytes), GetParam().expected); }

// Each rejected byte gives its own U+FFFD, and decoding resumes at the next byte. The cut-off
// sequence E5 85 gives two, the surrogate ED A0 80 three, and the z after a stray 80 survives.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8DecodeTest,
    ::testing::Values(Utf8Case{"Ascii", "Level 12", U"Level 12"}, Utf8Case{"Chinese", "关卡 12", U"关卡 12"},
                      Utf8Case{"FourBytes", "\xF0\x9F\x92\xB0", U"\U0001F4B0"},
                      Utf8Case{"TruncatedAtEnd", "a\xE5\x85", U"a\uFFFD\uFFFD"},
                      Utf8Case{"StrayContinuation", "\x80z", U"\uFFFDz"},
                      Utf8Case{"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Test, EncodeIsTheInverseOfDecode) {
    // One code point for each encoded length, from one byte to four.
    for (char32_t cp : {U'A', U'\u00E9', U'\u5173', U'\U0001F4B0'}) {
        EXPECT_EQ(Utf8::Decode(Utf8::Encode(cp)), std::u32string(1, cp));
    }
}

// ---- Colour tags -------------------------------------------------------------

std::u32string Chars(const std::vector<RichText::Char>& text) {
    std::u32string out;
    for (auto& c : text) out.push_back(c.codePoint);
    return out;
}

const Vec4 kWhite{1, 1, 1, 1};

TEST(RichTextTest, TagsColourTheirSpanAndAreNotShown) {
    auto text = RichText::Parse("x <color=#FF0000>12</color> y", kWhite);
    ASSERT_EQ(Chars(text), U"x 12 y");
    EXPECT_EQ(text[0].colour, kWhite);
    // Indices count shown characters only: x is 0, the space 1, and the red digits 2 and 3,
    // however long the tag was.
    EXPECT_EQ(text[2].colour, Vec4(1, 0, 0, 1));
    EXPECT_EQ(text[3].colour, Vec4(1, 0, 0, 1));
    EXPECT_EQ(text[5].colour, kWhite);
}

TEST(RichTextTest, NestedTagsRestoreTheOuterColour) {
    auto text = RichText::Parse("<color=#00FF00>a<color=#0000FF>b</color>c</color>d", kWhite);
    ASSERT_EQ(Chars(text), U"abcd");
    EXPECT_EQ(text[0].colour, Vec4(0, 1, 0, 1));
    EXPECT_EQ(text[1].colour, Vec4(0, 0, 1, 1));
    // The inner closing tag goes back to green, not to the base colour, so open colours must be
    // kept as a stack.
    EXPECT_EQ(text[2].colour, Vec4(0, 1, 0, 1));
    EXPECT_EQ(text[3].colour, kWhite);
}

TEST(RichTextTest, TagAlphaScalesTheTextAlpha) {
    auto text = RichText::Parse("<color=#FFFFFF80>a</color>", Vec4(1, 1, 1, 0.5f));
    // The tag's alpha 80 is hexadecimal, 128 of 255. It multiplies the base alpha instead of
    // replacing it: 0.5 * 128 / 255 is about 0.251.
    EXPECT_NEAR(text[0].colour.a, 0.5f * 128 / 255.0f, 1e-4f);
}

struct LiteralCase {
    const char* name;
    const char* text;
};
class RichTextLiteralTest : public ::testing::TestWithParam<LiteralCase> {};

// The raw text must come through whole and in the base colour. In the named colour case the
// opening tag is rejected, so nothing is open and its closing tag is shown as well.
TEST_P(RichTextLiteralTest, MalformedTagsShowAsWritten) {
    auto text = RichText::Parse(GetParam().text, kWhite);
    EXPECT_EQ(Chars(text), Utf8::Decode(GetParam().text));
    for (auto& c : text) EXPECT_EQ(c.colour, kWhite);
}

INSTANTIATE_TEST_SUITE_P(Typos, RichTextLiteralTest,
                         ::testing::Values(LiteralCase{"ShortHex", "<color=#FFF>a"},
                                           LiteralCase{"NotHex", "<color=#GG0000>a"},
                                           LiteralCase{"Unclosed", "<color=#FF0000 a"},
                                           LiteralCase{"NamedColour", "<color=red>a</color>"},
                                           LiteralCase{"CloseWithoutOpen", "a</color>"},
                                           LiteralCase{"LessThan", "1 < 2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextTest, PlainModeShowsTags) {
    EXPECT_EQ(Chars(RichText::Parse("<color=#FF0000>a</color>", kWhite, false)), U"<color=#FF0000>a</color>");
}

// ---- Layout ------------------------------------------------------------------

// Every character 10 wide (CJK 20), lines 20 apart with ascender 15.
class FixedMetrics final : public GlyphMetrics {
public:
    // Asks the layout's own break rule which characters are wide, so widths and line breaking
    // agree on what counts as CJK. The font size is ignored.
    float Advance(char32_t c, int) override { return TextLayout::IsBreakAnywhere(c) ? 20.0f : 10.0f; }
    Line LineAt(int) override { return {15, 5, 20}; }
};

class TextLayoutTest : public ::testing::Test {
protected:
    // Overwrites the width and wrap settings on each call but leaves the alignment as the test set
    // it, so alignment must be set before calling this and carries over to later calls.
    TextLayout::Result Lay(const char* text, float width, bool wrap = true) {
        settings.width = width;
        settings.isWrap = wrap;
        return TextLayout::Layout(RichText::Parse(text, kWhite), settings, metrics);
    }
    // Rebuilds the lines by starting a new one whenever the pen's y changes. Lines without glyphs
    // do not show up here.
    static std::vector<std::u32string> Lines(const TextLayout::Result& r) {
        std::vector<std::u32string> lines;
        // Must differ from the first glyph's y, or the first push would go to a line that does not
        // exist yet.
        float lastY = -1;
        for (auto& g : r.glyphs) {
            if (g.pen.y != lastY) lines.emplace_back();
            lastY = g.pen.y;
            lines.back().push_back(g.codePoint);
        }
        return lines;
    }
    FixedMetrics metrics;
    TextLayout::Settings settings{0, 100, 16};
};

struct WrapCase {
    const char* name;
    const char* text;
    float width;
    std::vector<std::u32string> lines;
};
// Takes the parameter interface without a second test base, as the layout fixture already derives
// from ::testing::Test.
class TextWrapTest : public TextLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapTest, BreaksLines) { EXPECT_EQ(Lines(Lay(GetParam().text, GetParam().width)), GetParam().lines); }

// A line may fill the width exactly: "ab cd" is 5 * 10 = 50 and fits in 50. Chinese characters are
// 20 wide, so two fit in 50 and a third would need 60. In the mixed case the 1 alone would still
// fit at 50, but "12" is one word and moves down whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTest,
    ::testing::Values(WrapCase{"FitsOnOneLine", "ab cd", 50, {U"ab cd"}},
                      WrapCase{"BreaksAtSpaceAndDropsIt", "ab cd", 40, {U"ab", U"cd"}},
                      WrapCase{"KeepsWordsWhole", "abc de fgh", 60, {U"abc de", U"fgh"}},
                      WrapCase{"SplitsWordWiderThanBox", "abcdefg", 30, {U"abc", U"def", U"g"}},
                      WrapCase{"NewlineForcesBreak", "a\nb", 100, {U"a", U"b"}},
                      WrapCase{"ChineseBreaksBetweenCharacters", "关卡关卡", 50, {U"关卡", U"关卡"}},
                      WrapCase{"ChineseNextToLatin", "关卡12", 50, {U"关卡", U"12"}},
                      WrapCase{"TagsTakeNoRoom", "<color=#FF0000>ab</color> cd", 50, {U"ab cd"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, NoWrapKeepsOneLine) { EXPECT_EQ(Lines(Lay("ab cd ef", 20, false)).size(), 1u); }

TEST_F(TextLayoutTest, AlignsEachLineHorizontally) {
    settings.alignH = TextLayout::TypeAlignH::Center;
    auto r = Lay("ab cdef", 60);
    // The full text is 70 wide in a box of 60, so it breaks at the space, which counts towards
    // neither line.
    ASSERT_EQ(r.lineWidths, (std::vector<float>{20, 40}));
    EXPECT_FLOAT_EQ(r.glyphs[0].pen.x, 20);  // (60 - 20) / 2
    EXPECT_FLOAT_EQ(r.glyphs[2].pen.x, 10);  // the space is dropped: "cdef" starts its line
    settings.alignH = TextLayout::TypeAlignH::Right;
    EXPECT_FLOAT_EQ(Lay("ab", 60).glyphs[0].pen.x, 40);
}

TEST_F(TextLayoutTest, TrailingSpacesDoNotShiftRightAlignedText) {
    settings.alignH = TextLayout::TypeAlignH::Right;
    EXPECT_FLOAT_EQ(Lay("ab  ", 60).glyphs[0].pen.x, 40);
}

TEST_F(TextLayoutTest, AlignsTheBlockVertically) {
    // One line: 20 high (ascender 15 + descender 5) in a 100 high box.
    settings.alignV = TextLayout::TypeAlignV::Top;
    // The pen sits on the baseline, with y growing downwards, so the first line is one ascender
    // below the top of the block. The block itself starts at (100 - 20) / 2 = 40 in the middle and
    // at 100 - 20 = 80 at the bottom.
    EXPECT_FLOAT_EQ(Lay("a", 60).glyphs[0].pen.y, 15);
    settings.alignV = TextLayout::TypeAlignV::Middle;
    EXPECT_FLOAT_EQ(Lay("a", 60).glyphs[0].pen.y, 40 + 15);
    settings.alignV = TextLayout::TypeAlignV::Bottom;
    EXPECT_FLOAT_EQ(Lay("a", 60).glyphs[0].pen.y, 80 + 15);
    // Two lines are one line step taller.
    EXPECT_FLOAT_EQ(Lay("a\nb", 60).blockHeight, 40);
}

TEST_F(TextLayoutTest, EmptyTextHasOneEmptyLine) {
    auto r = Lay("", 60);
    EXPECT_TRUE(r.glyphs.empty());
    // Empty text still counts as a line, so the list of widths has an entry even though there is
    // no glyph.
    EXPECT_EQ(r.lineWidths.size(), 1u);
}

}  // namespace
}  // namespace lf::test
