/*
 * Fills shapes by testing the centre of each pixel against a distance function and blending the
 * colour by how much of the pixel is covered.
 */
#include "engine/render/gl/PaintCanvas.h"

#include "engine/render/gl/SignedDistance.h"

namespace lf {

// The shape square is 2 wide, so this is one pixel's width in shape units.
PaintCanvas::PaintCanvas(int size) : image(size, size), pixel_(2.0f / static_cast<float>(size)) {}

void PaintCanvas::Fill(const std::function<float(Vec2)>& shape, const std::function<Vec4(Vec2)>& colour) {
    const int n = image.width();
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const Vec2 p = ToShape(x, y);
            const float cover = SignedDistance::Coverage(shape(p), pixel_);
            if (cover > 0) image.Blend(x, y, colour(p), cover);
        }
    }
}

void PaintCanvas::Fill(const std::function<float(Vec2)>& shape, Vec4 colour) {
    Fill(shape, [colour](Vec2) { return colour; });
}

Vec2 PaintCanvas::ToShape(int x, int y) const {
    // Samples pixel centres and flips y, since row 0 is at the top: on a canvas 4 wide, pixel (0,
    // 0) maps to (-0.75, 0.75).
    const float n = static_cast<float>(image.width());
    return Vec2((x + 0.5f) / n * 2 - 1, 1 - (y + 0.5f) / n * 2);
}

Vec4 PaintCanvas::Hex(unsigned rgb, float a) {
    return Vec4(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a);
}

}  // namespace lf
