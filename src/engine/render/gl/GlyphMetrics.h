#pragma once

namespace lf {

// The measurements text layout needs, apart from any font file, so layout
// can be checked against a made-up font.
class GlyphMetrics {
public:
    struct Line {
        float ascender = 0;    // above the baseline, positive
        float descender = 0;   // below the baseline, positive
        float lineHeight = 0;  // baseline to baseline
    };
    virtual ~GlyphMetrics() = default;
    virtual float Advance(char32_t codePoint, int pixelSize) = 0;
    virtual Line LineAt(int pixelSize) = 0;
};

}  // namespace lf
