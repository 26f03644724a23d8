#pragma once
#include <string>
#include <string_view>

namespace lf {

// Standard Base64 with padding and no line breaks.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Throws SaveFormatError for text that is not Base64.
    static std::string Decode(std::string_view text);
};

}  // namespace lf
