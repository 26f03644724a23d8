#pragma once
#include <optional>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/Bounds.h"

namespace lf {

// Where on the screen a floor can show any shadow at all. A floor covers most
// of the picture, and sampling the shadow map is most of what its pixels
// cost; outside the region the casters' shadows can reach on the floor's
// plane every sample would find the map empty and the pixel fully lit, so
// the floor is drawn there without sampling and looks the same.
//
// The region is the screen rectangle around each caster's shadow on the
// floor's slab: the caster's box, widened by what the map's filter reaches,
// slid along the light onto the floor's top and bottom planes.
class ShadowFootprint {
public:
    // Screen rectangle in normalised device coordinates, x0 <= x1, y0 <= y1;
    // empty when x0 > x1.
    struct Rect {
        float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
        bool isEmpty() const { return x0 > x1 || y0 > y1; }
    };

    // `lightDirection`: the way the light travels; `margin`: world units
    // every caster is widened by (the filter's reach). Nothing (no rectangle)
    // when the region cannot be bounded: the light does not come from above,
    // or a shadow reaches behind the camera; the floor then samples everywhere.
    static std::optional<Rect> OnFloor(const Bounds& floor, const std::vector<Bounds>& casters,
                                       const Vec3& lightDirection, const Mat4& viewProjection, float margin);
    // The same, one rectangle per caster whose shadow the view sees.
    static std::optional<std::vector<Rect>> EachOnFloor(const Bounds& floor, const std::vector<Bounds>& casters,
                                                        const Vec3& lightDirection, const Mat4& viewProjection,
                                                        float margin);

    // Pixel rectangles (x, y, width, height) that cover `viewport` once: the
    // shadowed ones cover every rectangle of `areas`, the plain ones the rest.
    // The viewport is cut into strips `strip` pixels high, each strip into the
    // runs the areas cover and the runs between them (runs closer than
    // `strip` join); strips cut alike are joined.
    struct Split {
        std::vector<Vec4> shadowed;
        std::vector<Vec4> plain;
    };
    static Split Partition(const std::vector<Vec4>& areas, const Vec4& viewport, float strip);

    // Up to four pixel rectangles (x, y, width, height) that cover `viewport`
    // outside `inner`, which lies within it.
    static std::vector<Vec4> Around(const Vec4& inner, const Vec4& viewport);
    // `rect` in pixels of `viewport`, rounded outwards and kept inside it.
    static Vec4 ToPixels(const Rect& rect, const Vec4& viewport);
};

}  // namespace lf
