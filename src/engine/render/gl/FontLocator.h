#pragma once
#include <filesystem>
#include <string>

namespace lf {

// Finds the game's font through fontconfig. The captions are Chinese, so a
// font that lacks CJK glyphs is as good as no font.
class FontLocator {
public:
    static constexpr const char* kFamily = "WenQuanYi Micro Hei";
    static constexpr const char* kPackage = "fonts-wqy-microhei";

    struct Found {
        std::filesystem::path file;
        int faceIndex = 0;
    };
    // Throws std::runtime_error naming the family and the Debian package to install.
    static Found Find(const std::string& family = kFamily);
};

}  // namespace lf
