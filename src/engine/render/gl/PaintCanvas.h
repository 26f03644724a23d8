#pragma once
#include <functional>

#include "engine/core/MathUtil.h"
#include "engine/render/gl/PixelImage.h"

namespace lf {

// A square picture painted from distance fields: shapes live in a square
// from -1 to 1, y up, and each fill is antialiased by its coverage.
class PaintCanvas {
public:
    explicit PaintCanvas(int size);

    void Fill(const std::function<float(Vec2)>& shape, const std::function<Vec4(Vec2)>& colour);
    void Fill(const std::function<float(Vec2)>& shape, Vec4 colour);
    Vec2 ToShape(int x, int y) const;

    // 0xRRGGBB as a colour.
    static Vec4 Hex(unsigned rgb, float a = 1);

    PixelImage image;

private:
    float pixel_;
};

}  // namespace lf
