#pragma once
#include <vector>

#include "engine/render/gl/RichText.h"

namespace lf {

class GlyphMetrics;

// Places characters in a box: lines broken at spaces (and between CJK
// characters, which need none), then aligned. Coordinates have their origin
// at the box's top-left corner with y growing downward; a glyph's `pen` is
// where its baseline starts.
class TextLayout {
public:
    enum class TypeAlignH { Left, Center, Right };
    enum class TypeAlignV { Top, Middle, Bottom };

    struct Settings {
        float width = 0;
        float height = 0;
        int pixelSize = 16;
        TypeAlignH alignH = TypeAlignH::Left;
        TypeAlignV alignV = TypeAlignV::Top;
        bool isWrap = true;
        float lineSpacing = 1;
    };
    struct Placed {
        char32_t codePoint;
        Vec2 pen;
        Vec4 colour;
    };
    struct Result {
        std::vector<Placed> glyphs;
        std::vector<float> lineWidths;
        float blockHeight = 0;
    };

    static Result Layout(const std::vector<RichText::Char>& text, const Settings& settings, GlyphMetrics& metrics);
    // Han, kana and full-width forms: a line may break before or after any of them.
    static bool IsBreakAnywhere(char32_t codePoint);
};

}  // namespace lf
