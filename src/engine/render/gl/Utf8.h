#pragma once
#include <string>
#include <string_view>

namespace lf {

// UTF-8 to code points. Texts come from content files; a broken sequence
// shows as U+FFFD instead of garbling the rest of the line.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;
    static std::u32string Decode(std::string_view text);
    static std::string Encode(char32_t codePoint);
};

}  // namespace lf
