#pragma once
#include <string>
#include <string_view>

namespace lf {

// UTF-16 little-endian text without a byte-order mark, the save file's
// inner encoding. Both directions are strict: malformed input throws a
// SaveFormatError instead of being patched.
class Utf16Le {
public:
    static std::string FromUtf8(std::string_view utf8);
    static std::string ToUtf8(std::string_view bytes);

private:
    static char32_t DecodeUtf8(std::string_view utf8, size_t& i);
    static char* PutUnit(char* out, char16_t unit);
    static void AppendUtf8(std::string& out, char32_t cp);
};

}  // namespace lf
