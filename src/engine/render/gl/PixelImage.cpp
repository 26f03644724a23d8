/*
 * Stores and edits pixels as four bytes each, with straight (not premultiplied) alpha. Blend reads
 * through At and writes through Set, so it shares their bounds checks and painting past an edge is
 * simply dropped.
 */
#include "engine/render/gl/PixelImage.h"

#include <algorithm>
#include <cstring>

namespace lf {

namespace {
// Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// Negative sizes become 0, which leaves an empty buffer.
PixelImage::PixelImage(int width, int height, Vec4 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), bytes_(static_cast<size_t>(width_) * height_ * 4) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) Set(x, y, fill);
    }
}

Vec4 PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Vec4(0);
    const uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void PixelImage::Set(int x, int y, const Vec4& colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(colour.r);
    p[1] = ToByte(colour.g);
    p[2] = ToByte(colour.b);
    p[3] = ToByte(colour.a);
}

void PixelImage::Blend(int x, int y, const Vec4& colour, float alpha) {
    const float a = std::clamp(alpha * colour.a, 0.0f, 1.0f);
    if (a <= 0) return;
    const Vec4 dst = At(x, y);
    const float outA = a + dst.a * (1 - a);
    if (outA <= 0) return;
    // Dividing by outA undoes the alpha weighting: half coverage over a transparent pixel gives
    // outA 0.5 and keeps the full colour rather than darkening it.
    const Vec3 rgb = (Vec3(colour) * a + Vec3(dst) * dst.a * (1 - a)) / outA;
    Set(x, y, Vec4(rgb, outA));
}

void PixelImage::FlipRows() {
    const size_t stride = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> row(stride);
    // With 5 rows this swaps 0 with 4 and 1 with 3; row 2 stays.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = &bytes_[static_cast<size_t>(top) * stride];
        uint8_t* b = &bytes_[static_cast<size_t>(bottom) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace lf
