#include "engine/render/gl/ShadowFootprint.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/gl/Frustum.h"

namespace lf {

namespace {

constexpr float kMinLightDrop = 0.05f;  // a flatter light makes shadows too long to bound usefully
constexpr float kMinDepth = 1e-4f;      // clip w below this lies at or behind the eye

// The caster's eight corners slid along the light onto the planes y = low and
// y = high. Between the planes its shadow lies within their hull.
std::array<Vec3, 16> SlidCorners(const Bounds& caster, const Vec3& light, float low, float high) {
    std::array<Vec3, 16> out;
    const Vec3 lo = caster.min();
    const Vec3 hi = caster.max();
    size_t i = 0;
    for (float plane : {low, high}) {
        for (int k = 0; k < 8; ++k) {
            const Vec3 c((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
            out[i++] = c + light * ((plane - c.y) / light.y);
        }
    }
    return out;
}

Bounds BoxAround(const std::array<Vec3, 16>& points) {
    Bounds box{points[0], Vec3(0)};
    for (const Vec3& p : points) box.Encapsulate(p);
    return box;
}

}  // namespace

std::optional<ShadowFootprint::Rect> ShadowFootprint::OnFloor(const Bounds& floor, const std::vector<Bounds>& casters,
                                                              const Vec3& lightDirection, const Mat4& viewProjection,
                                                              float margin) {
    const Vec3 light = glm::normalize(lightDirection);
    if (!(light.y < -kMinLightDrop)) return std::nullopt;
    const Frustum view(viewProjection);
    const float low = floor.min().y;
    const float high = floor.max().y;
    Rect rect;
    for (const Bounds& caster : casters) {
        // Light from above lays nothing on the floor from below it.
        if (caster.max().y + margin < low) continue;
        const Bounds wide{caster.center, caster.extents + Vec3(margin)};
        const auto points = SlidCorners(wide, light, low, high);
        if (!view.Intersects(BoxAround(points))) continue;
        for (const Vec3& p : points) {
            const Vec4 clip = viewProjection * Vec4(p, 1);
            if (clip.w < kMinDepth) return std::nullopt;
            const float x = clip.x / clip.w;
            const float y = clip.y / clip.w;
            rect.x0 = std::min(rect.x0, x);
            rect.y0 = std::min(rect.y0, y);
            rect.x1 = std::max(rect.x1, x);
            rect.y1 = std::max(rect.y1, y);
        }
    }
    if (rect.isEmpty()) return rect;
    rect.x0 = std::max(rect.x0, -1.0f);
    rect.y0 = std::max(rect.y0, -1.0f);
    rect.x1 = std::min(rect.x1, 1.0f);
    rect.y1 = std::min(rect.y1, 1.0f);
    return rect;
}

Vec4 ShadowFootprint::ToPixels(const Rect& rect, const Vec4& viewport) {
    if (rect.isEmpty()) return {viewport.x, viewport.y, 0, 0};
    // One pixel more on every side: a pixel is shaded at its centre.
    const float x0 = std::floor(viewport.x + (rect.x0 * 0.5f + 0.5f) * viewport.z) - 1;
    const float y0 = std::floor(viewport.y + (rect.y0 * 0.5f + 0.5f) * viewport.w) - 1;
    const float x1 = std::ceil(viewport.x + (rect.x1 * 0.5f + 0.5f) * viewport.z) + 1;
    const float y1 = std::ceil(viewport.y + (rect.y1 * 0.5f + 0.5f) * viewport.w) + 1;
    const float left = std::max(x0, viewport.x);
    const float bottom = std::max(y0, viewport.y);
    const float right = std::min(x1, viewport.x + viewport.z);
    const float top = std::min(y1, viewport.y + viewport.w);
    return {left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f)};
}

std::vector<Vec4> ShadowFootprint::Around(const Vec4& inner, const Vec4& viewport) {
    std::vector<Vec4> out;
    const float right = viewport.x + viewport.z;
    const float top = viewport.y + viewport.w;
    const float innerRight = inner.x + inner.z;
    const float innerTop = inner.y + inner.w;
    if (inner.z <= 0 || inner.w <= 0) return {viewport};
    if (inner.y > viewport.y) out.push_back({viewport.x, viewport.y, viewport.z, inner.y - viewport.y});
    if (innerTop < top) out.push_back({viewport.x, innerTop, viewport.z, top - innerTop});
    if (inner.x > viewport.x) out.push_back({viewport.x, inner.y, inner.x - viewport.x, inner.w});
    if (innerRight < right) out.push_back({innerRight, inner.y, right - innerRight, inner.w});
    return out;
}

}  // namespace lf
