/*
 * Works out which screen pixels of a floor may need shadow sampling. EachOnFloor slides every
 * caster's box along the light onto the floor's slab and projects it to a rectangle, and OnFloor
 * merges those into one. ToPixels turns a rectangle into whole pixels, and Around or Partition
 * then cuts the viewport into parts to draw with and without sampling. Errors must fall on the
 * large side: a rectangle too small would cut off a visible shadow.
 */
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
        // The three bits of k choose low or high on x, y and z, which gives all eight corners.
        for (int k = 0; k < 8; ++k) {
            const Vec3 c((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
            // A corner at height 2 with light.y = -0.5 reaches plane 0 after (0 - 2) / -0.5 = 4
            // light vectors. A corner below the plane gets a negative factor and slides back up
            // the light. The caller has ruled out a light.y near zero.
            out[i++] = c + light * ((plane - c.y) / light.y);
        }
    }
    return out;
}

Bounds BoxAround(const std::array<Vec3, 16>& points) {
    // Starts from a real point, since a default box could pull in a place no point touches.
    Bounds box{points[0], Vec3(0)};
    for (const Vec3& p : points) box.Encapsulate(p);
    return box;
}

}  // namespace

std::optional<std::vector<ShadowFootprint::Rect>> ShadowFootprint::EachOnFloor(const Bounds& floor,
                                                                             const std::vector<Bounds>& casters,
                                                                             const Vec3& lightDirection,
                                                                             const Mat4& viewProjection, float margin) {
    const Vec3 light = glm::normalize(lightDirection);
    // Negated so that a zero light direction, which normalises to NaN, is refused as well.
    if (!(light.y < -kMinLightDrop)) return std::nullopt;
    const Frustum view(viewProjection);
    const float low = floor.min().y;
    const float high = floor.max().y;
    std::vector<Rect> rects;
    for (const Bounds& caster : casters) {
        // Light from above lays nothing on the floor from below it.
        if (caster.max().y + margin < low) continue;
        const Bounds wide{caster.center, caster.extents + Vec3(margin)};
        const auto points = SlidCorners(wide, light, low, high);
        // Culling comes before the clip test, so a caster whose shadow is out of view is skipped
        // and does not spoil the answer for the rest.
        if (!view.Intersects(BoxAround(points))) continue;
        Rect rect;
        for (const Vec3& p : points) {
            const Vec4 clip = viewProjection * Vec4(p, 1);
            // Dividing by a w at or below zero would mirror or blow up the point, so one such
            // corner gives up on the whole floor.
            if (clip.w < kMinDepth) return std::nullopt;
            const float x = clip.x / clip.w;
            const float y = clip.y / clip.w;
            rect.x0 = std::min(rect.x0, x);
            rect.y0 = std::min(rect.y0, y);
            rect.x1 = std::max(rect.x1, x);
            rect.y1 = std::max(rect.y1, y);
        }
        // A rectangle wholly off one side turns inside out here, as x0 = 1.2 with x1 cut to 1, and
        // isEmpty drops it.
        rect.x0 = std::max(rect.x0, -1.0f);
        rect.y0 = std::max(rect.y0, -1.0f);
        rect.x1 = std::min(rect.x1, 1.0f);
        rect.y1 = std::min(rect.y1, 1.0f);
        if (!rect.isEmpty()) rects.push_back(rect);
    }
    return rects;
}

std::optional<ShadowFootprint::Rect> ShadowFootprint::OnFloor(const Bounds& floor, const std::vector<Bounds>& casters,
                                                              const Vec3& lightDirection, const Mat4& viewProjection,
                                                              float margin) {
    const auto each = EachOnFloor(floor, casters, lightDirection, viewProjection, margin);
    if (!each) return std::nullopt;
    // The default Rect is inside out, so the first min and max take over its values. With no
    // shadows in view it stays empty, which means no sampling at all, unlike nullopt, which means
    // sampling everywhere.
    Rect all;
    for (const Rect& r : *each) {
        all.x0 = std::min(all.x0, r.x0);
        all.y0 = std::min(all.y0, r.y0);
        all.x1 = std::max(all.x1, r.x1);
        all.y1 = std::max(all.y1, r.y1);
    }
    return all;
}

Vec4 ShadowFootprint::ToPixels(const Rect& rect, const Vec4& viewport) {
    // The zero size makes Around return the whole viewport.
    if (rect.isEmpty()) return {viewport.x, viewport.y, 0, 0};
    // One pixel more on every side: a pixel is shaded at its centre.
    const float x0 = std::floor(viewport.x + (rect.x0 * 0.5f + 0.5f) * viewport.z) - 1;
    // In a viewport 600 high starting at 0, y0 = -0.5 lands on 150 and widens to 149.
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
    // Bottom and top pieces take the full width, the side pieces only inner's height, so nothing
    // overlaps. For a 100 by 100 viewport and inner (20, 30, 40, 50) the pieces are 100x30,
    // 100x20, 20x50 and 40x50.
    if (inner.y > viewport.y) out.push_back({viewport.x, viewport.y, viewport.z, inner.y - viewport.y});
    if (innerTop < top) out.push_back({viewport.x, innerTop, viewport.z, top - innerTop});
    if (inner.x > viewport.x) out.push_back({viewport.x, inner.y, inner.x - viewport.x, inner.w});
    if (innerRight < right) out.push_back({innerRight, inner.y, right - innerRight, inner.w});
    return out;
}

namespace {

// Runs [x0, x1) a strip's areas cover, joined where closer than `join`.
std::vector<Vec2> RunsIn(const std::vector<Vec4>& areas, float y0, float y1, float join) {
    std::vector<Vec2> runs;
    for (const Vec4& a : areas) {
        // Strict comparisons: an area that only touches the strip's edge does not count.
        if (a.z > 0 && a.w > 0 && a.y < y1 && a.y + a.w > y0) runs.emplace_back(a.x, a.x + a.z);
    }
    // Joining in a single pass relies on runs sorted by their start.
    std::sort(runs.begin(), runs.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
    std::vector<Vec2> joined;
    for (const Vec2& r : runs) {
        if (!joined.empty() && r.x <= joined.back().y + join) {
            // The max matters when an earlier run already contains this one. With join 16, runs
            // 0-10 and 20-30 become 0-30.
            joined.back().y = std::max(joined.back().y, r.y);
        } else {
            joined.push_back(r);
        }
    }
    return joined;
}

// Needs runs sorted, apart from each other and inside the viewport; x marks how far the row is
// already covered.
void AddStrip(ShadowFootprint::Split& out, const std::vector<Vec2>& runs, const Vec4& viewport, float y0, float y1) {
    float x = viewport.x;
    for (const Vec2& r : runs) {
        if (r.x > x) out.plain.push_back({x, y0, r.x - x, y1 - y0});
        out.shadowed.push_back({r.x, y0, r.y - r.x, y1 - y0});
        x = r.y;
    }
    const float right = viewport.x + viewport.z;
    if (x < right) out.plain.push_back({x, y0, right - x, y1 - y0});
}

}  // namespace

// Walks up the viewport and holds back the current group of equal strips in `pending`, writing it
// out only when the runs change. `strip` must be above 0, since the loop advances by it.
ShadowFootprint::Split ShadowFootprint::Partition(const std::vector<Vec4>& areas, const Vec4& viewport, float strip) {
    Split out;
    const float top = viewport.y + viewport.w;
    float start = viewport.y;
    std::vector<Vec2> pending;
    for (float y = viewport.y; y < top; y += strip) {
        const float next = std::min(y + strip, top);
        std::vector<Vec2> runs = RunsIn(areas, y, next, strip);
        for (Vec2& r : runs) r = Vec2(std::max(r.x, viewport.x), std::min(r.y, viewport.x + viewport.z));
        // A run wholly outside the viewport is left with its end before its start by the clipping.
        std::erase_if(runs, [](const Vec2& r) { return r.y <= r.x; });
        // On the first strip y equals start and `pending` holds nothing yet, so there is nothing
        // to write.
        if (y > start && runs != pending) {
            AddStrip(out, pending, viewport, start, y);
            start = y;
        }
        pending = std::move(runs);
    }
    // The last group has no following change to write it out.
    if (start < top) AddStrip(out, pending, viewport, start, top);
    return out;
}

}  // namespace lf
