#pragma once
#include "engine/core/MathUtil.h"

namespace lf {

// An axis-aligned box: a centre and half sizes.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    void Encapsulate(const Vec3& point);
    bool Contains(const Vec3& point) const;
    // The box around this box moved by `m` (a box again, so usually larger).
    Bounds Transformed(const Mat4& m) const;
};

}  // namespace lf
