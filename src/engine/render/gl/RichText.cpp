/*
 * Turns UTF-8 text into characters that each carry their colour, resolving colour tags on the way.
 * Parse keeps a stack of colours whose bottom is the base: an opening tag pushes, a closing tag
 * pops, and other characters take the top. With isRich set, whatever is not a well-formed tag
 * still comes out as plain text.
 */
#include "engine/render/gl/RichText.h"

#include <string>

#include "engine/core/Utf8.h"

namespace lf {

namespace {

constexpr std::u32string_view kOpen = U"<color=";
constexpr std::u32string_view kClose = U"</color>";

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

bool StartsWith(std::u32string_view text, size_t at, std::u32string_view prefix) {
    // substr clips at the end of the text, so a tag cut short compares unequal; `at` must not
    // exceed the text's size.
    return text.substr(at, prefix.size()) == prefix;
}

// Length of a whole opening tag at `at` and its colour; 0 when there is none.
size_t OpeningTag(std::u32string_view text, size_t at, Vec4& colour) {
    if (!StartsWith(text, at, kOpen)) return 0;
    const size_t valueStart = at + kOpen.size();
    const size_t end = text.find(U'>', valueStart);
    if (end == std::u32string_view::npos) return 0;
    // Only hex values count, so a tag with a named colour stays visible as text.
    if (!RichText::ParseHexColour(text.substr(valueStart, end - valueStart), colour)) return 0;
    return end + 1 - at;
}

}  // namespace

bool RichText::ParseHexColour(std::u32string_view text, Vec4& colour) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != U'#') return false;
    float channels[4] = {0, 0, 0, 1};
    // Seven characters fill r, g and b and leave alpha at 1; nine fill alpha too. In #FF8000 the
    // pair 80 gives 8 * 16 + 0 = 128, about 0.5.
    for (size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        const int hi = HexDigit(text[1 + c * 2]);
        const int lo = HexDigit(text[2 + c * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    colour = Vec4(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

std::vector<RichText::Char> RichText::Parse(std::string_view utf8, const Vec4& baseColour, bool isRich) {
    const std::u32string text = Utf8::Decode(utf8);
    std::vector<Char> out;
    out.reserve(text.size());
    std::vector<Vec4> stack{baseColour};
    size_t i = 0;
    while (i < text.size()) {
        if (isRich && text[i] == U'<') {
            Vec4 colour;
            if (const size_t length = OpeningTag(text, i, colour)) {
                // The tag's alpha scales the text's own, so fading a caption fades its tags.
                stack.push_back(Vec4(Vec3(colour), colour.a * baseColour.a));
                i += length;
                continue;
            }
            // The base colour never pops, so a stray closing tag is printed as text.
            if (stack.size() > 1 && StartsWith(text, i, kClose)) {
                stack.pop_back();
                i += kClose.size();
                continue;
            }
        }
        out.push_back({text[i], stack.back()});
        ++i;
    }
    return out;
}

}  // namespace lf
