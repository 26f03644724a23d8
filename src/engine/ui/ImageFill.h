#pragma once
#include <vector>

#include "engine/core/MathUtil.h"

namespace lf {

enum class TypeFillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// The part of a rectangle a filled image shows, as a polygon to draw as a
// triangle fan from its first point. Origins: horizontal 0 left, 1 right;
// vertical 0 bottom, 1 top; radial 360 0 bottom, 1 right, 2 top, 3 left
// (where the sweep starts); radial 180 0 bottom, 1 left, 2 top, 3 right (the
// edge the half disc stands on); radial 90 0 bottom left, 1 top left, 2 top
// right, 3 bottom right. Clockwise is as seen on the screen.
class ImageFill {
public:
    static std::vector<Vec2> Polygon(const Vec2& min, const Vec2& size, TypeFillMethod method, int origin, float amount,
                                     bool isClockwise);
    static float Area(const std::vector<Vec2>& polygon);

private:
    static std::vector<Vec2> RadialUnit(TypeFillMethod method, int origin, float amount, bool isClockwise);
    static std::vector<Vec2> Linear(const Vec2& min, const Vec2& size, int axis, bool isFromMax, float amount);
    static std::vector<Vec2> Radial(const Vec2& min, const Vec2& size, const Vec2& centre, float startDegrees,
                                    float sweepDegrees);
    static Vec2 EdgePoint(const Vec2& min, const Vec2& size, const Vec2& centre, float degrees);
};

}  // namespace lf
