#pragma once
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace lf {

// Texts with colour tags: `<color=#RRGGBB>...</color>` (also #RRGGBBAA),
// nestable. A tag that does not parse is shown as written, so a typo in
// content is visible instead of eating the caption.
class RichText {
public:
    struct Char {
        char32_t codePoint;
        Vec4 colour;
    };
    static std::vector<Char> Parse(std::string_view utf8, const Vec4& baseColour, bool isRich = true);
    // "#RRGGBB" or "#RRGGBBAA"; false when it is neither.
    static bool ParseHexColour(std::u32string_view text, Vec4& colour);
};

}  // namespace lf
