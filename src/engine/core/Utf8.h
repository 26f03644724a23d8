#pragma once
#include <string>
#include <string_view>

namespace lf {

// UTF-8 and code points. Shown texts come from content files, so Decode
// shows a broken sequence as U+FFFD instead of garbling the rest of the line;
// readers that must refuse broken text use DecodeNext.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;
    static std::u32string Decode(std::string_view text);
    // The code point starting at `i`, moving `i` past it. False for a
    // malformed, overlong or out-of-range sequence (a surrogate included);
    // `i` then moves one byte on.
    static bool DecodeNext(std::string_view text, size_t& i, char32_t& codePoint);
    static std::string Encode(char32_t codePoint);
    static void Append(std::string& out, char32_t codePoint);
};

}  // namespace lf
