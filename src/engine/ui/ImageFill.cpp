/*
 * Cuts a rectangle down to the part a fill amount leaves and returns its outline. Polygon()
 * normalises the input and picks a method: linear fills shorten one axis, while radial fills are
 * built in a unit square by RadialUnit() and Radial() and then stretched to the real size. Radial
 * outlines begin at the centre of the sweep, which the triangle fan relies on.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lf {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

Vec2 Direction(float degrees) { return Vec2(std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)); }

}  // namespace

std::vector<Vec2> ImageFill::Polygon(const Vec2& min, const Vec2& size, TypeFillMethod method, int origin, float amount,
                                     bool isClockwise) {
    if (std::isnan(amount)) amount = 0;
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Nothing to show gives an empty polygon, so callers must accept one with no points.
    if (amount <= 0 || size.x <= 0 || size.y <= 0) return {};
    // Wraps into 0..3, negatives included (-1 becomes 3, 5 becomes 1), because the origin indexes
    // four-entry tables in RadialUnit.
    origin = ((origin % 4) + 4) % 4;
    if (method == TypeFillMethod::Horizontal) return Linear(min, size, 0, origin == 1, amount);
    if (method == TypeFillMethod::Vertical) return Linear(min, size, 1, origin == 1, amount);
    // Radial fills turn in the rectangle's own units, so a wide image's
    // eighth reaches its corner as a square's does.
    std::vector<Vec2> unit = RadialUnit(method, origin, amount, isClockwise);
    for (Vec2& p : unit) p = min + p * size;
    return unit;
}

std::vector<Vec2> ImageFill::RadialUnit(TypeFillMethod method, int origin, float amount, bool isClockwise) {
    const Vec2 lo(0);
    const Vec2 one(1);
    // Angles grow counterclockwise with y up, so a clockwise sweep is negative.
    const float turn = isClockwise ? -1.0f : 1.0f;
    if (method == TypeFillMethod::Radial360) {
        static constexpr float kStart[] = {-90, 0, 90, 180};
        return Radial(lo, one, Vec2(0.5f), kStart[origin], turn * 360 * amount);
    }
    if (method == TypeFillMethod::Radial180) {
        static const Vec2 kCentres[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float kInward[] = {90, 0, 270, 180};
        // The sweep starts a quarter turn to one side of the inward direction. Origin 0 clockwise
        // starts at 90 + 90 = 180 degrees and runs -180, from the left over the top to the right.
        return Radial(lo, one, kCentres[origin], kInward[origin] - turn * 90, turn * 180 * amount);
    }
    static const Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr float kDiagonal[] = {45, -45, 225, 135};
    // Starts half of the 90 degrees off the diagonal: from the bottom left corner clockwise, 45 +
    // 45 = 90, sweeping down to 0.
    return Radial(lo, one, kCorners[origin], kDiagonal[origin] - turn * 45, turn * 90 * amount);
}

std::vector<Vec2> ImageFill::Linear(const Vec2& min, const Vec2& size, int axis, bool isFromMax, float amount) {
    Vec2 lo = min;
    Vec2 extent = size;
    extent[axis] = size[axis] * amount;
    // Keeps the far edge fixed: min 0, size 100 and amount 0.3 give the span 70..100.
    if (isFromMax) lo[axis] = min[axis] + size[axis] - extent[axis];
    return {lo, {lo.x + extent.x, lo.y}, lo + extent, {lo.x, lo.y + extent.y}};
}

Vec2 ImageFill::EdgePoint(const Vec2& min, const Vec2& size, const Vec2& centre, float degrees) {
    const Vec2 d = Direction(degrees);
    const Vec2 max = min + size;
    float t = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        // A direction almost parallel to this axis's edges never reaches them, and dividing by it
        // would blow up.
        if (std::abs(d[axis]) < 1e-6f) continue;
        const float edge = d[axis] > 0 ? max[axis] : min[axis];
        const float s = (edge - centre[axis]) / d[axis];
        // The nearest edge ahead is where the ray leaves the rectangle.
        if (s >= 0) t = std::min(t, s);
    }
    if (t == std::numeric_limits<float>::max()) t = 0;
    return centre + d * t;
}

// The fan from `centre` over the sweep: its edge points, with the corners
// of the rectangle passed on the way.
std::vector<Vec2> ImageFill::Radial(const Vec2& min, const Vec2& size, const Vec2& centre, float startDegrees,
                                    float sweepDegrees) {
    std::vector<Vec2> out{centre, EdgePoint(min, size, centre, startDegrees)};
    const Vec2 max = min + size;
    const Vec2 corners[] = {min, {max.x, min.y}, max, {min.x, max.y}};
    struct Passed {
        float along;
        Vec2 point;
    };
    std::vector<Passed> passed;
    for (const Vec2& c : corners) {
        const Vec2 d = c - centre;
        // A corner that is itself the centre, as in a 90 degree fill, has no direction to measure.
        if (glm::length(d) < 1e-6f) continue;
        float a = std::atan2(d.y, d.x) / kDegrees - startDegrees;
        if (sweepDegrees < 0) a = -a;
        // Brings the angle travelled from the start into 0..360. Starting at -90 and sweeping
        // clockwise, the corner at -135 lies 45 along, not -45.
        a = a - 360 * std::floor(a / 360);
        // The small margin leaves out corners that coincide with the first or last edge point,
        // which would otherwise appear twice.
        if (a > 1e-4f && a < std::abs(sweepDegrees) - 1e-4f) passed.push_back({a, c});
    }
    // The corners must follow the sweep, or the outline would cross itself.
    std::sort(passed.begin(), passed.end(), [](const Passed& x, const Passed& y) { return x.along < y.along; });
    for (const Passed& p : passed) out.push_back(p.point);
    out.push_back(EdgePoint(min, size, centre, startDegrees + sweepDegrees));
    return out;
}

// Shoelace formula: the cross products of successive points add up to twice the signed area, and
// the absolute value makes the winding irrelevant. Empty input gives 0.
float ImageFill::Area(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

}  // namespace lf
