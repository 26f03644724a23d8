#pragma once
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlyphMetrics.h"

namespace lf {

// One FreeType face. Rasterises glyphs at whole pixel sizes into 8-bit coverage.
class Font final : public GlyphMetrics {
public:
    struct Bitmap {
        int width = 0;
        int height = 0;
        int bearingX = 0;  // pen to the bitmap's left edge
        int bearingY = 0;  // baseline up to the bitmap's top edge
        float advance = 0;
        std::vector<uint8_t> coverage;  // rows from the top
    };

    // Throws std::runtime_error naming the file when FreeType cannot open it.
    explicit Font(const std::filesystem::path& file, int faceIndex = 0);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool HasGlyph(char32_t codePoint) const;
    Bitmap Render(char32_t codePoint, int pixelSize);
    float Advance(char32_t codePoint, int pixelSize) override;
    Line LineAt(int pixelSize) override;
    const std::filesystem::path& file() const { return file_; }

    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;

private:
    bool SelectSize(int pixelSize);
    bool LoadGlyph(char32_t codePoint, int pixelSize, bool isRendered);

    std::filesystem::path file_;
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    int currentSize_ = 0;
    std::unordered_map<uint64_t, float> advances_;
};

}  // namespace lf
