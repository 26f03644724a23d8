#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

namespace lf {

// An RGBA8 picture in memory, rows from the top. Procedural sprites are
// painted into one, screenshots are read into one, PNG files load into one.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Vec4 fill = Vec4(0));

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

    // Colours in 0..1. Reads outside the picture answer transparent black.
    Vec4 At(int x, int y) const;
    void Set(int x, int y, const Vec4& colour);
    // Source-over blend of `colour` with coverage `alpha` (0..1).
    void Blend(int x, int y, const Vec4& colour, float alpha);
    void FlipRows();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace lf
