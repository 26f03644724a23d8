/*
 * Distances from a point to 2D shapes, negative inside and positive outside, which Coverage turns
 * into soft-edged alpha. Star and Heart are built from the simpler shapes.
 */
#include "engine/render/gl/SignedDistance.h"

#include <algorithm>
#include <cmath>

namespace lf {

float SignedDistance::Circle(Vec2 p, float radius) { return glm::length(p) - radius; }

float SignedDistance::Box(Vec2 p, Vec2 halfSize, float cornerRadius) {
    // By symmetry one quadrant is enough. For half size (2, 1) and no rounding, (3, 0) gives q =
    // (1, -1) and distance 1, while the centre gives -1.
    const Vec2 q = glm::abs(p) - halfSize + Vec2(cornerRadius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float SignedDistance::Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // A segment of no length acts as a point, avoiding a division by zero.
    const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - halfWidth;
}

// Exact distance to a closed polygon: the nearest edge gives the magnitude,
// the crossing count gives the sign.
float SignedDistance::Polygon(Vec2 p, const std::vector<Vec2>& v) {
    if (v.size() < 3) return 1e9f;
    // Distances stay squared until the end, saving a root per edge.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // All three true or all three false means the edge crosses the point's level on one side,
        // which flips inside and outside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float SignedDistance::Star(Vec2 p, float outer, float inner, int points) {
    std::vector<Vec2> v;
    const float pi = 3.14159265f;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up with an outer tip, then alternates.
        const float a = pi / 2 + static_cast<float>(i) * pi / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        v.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    return Polygon(p, v);
}

// Two circles on a downward point.
float SignedDistance::Heart(Vec2 p, float size) {
    const Vec2 q = p / size;
    const float lobes = std::min(Circle(q - Vec2(-0.45f, 0.3f), 0.5f), Circle(q - Vec2(0.45f, 0.3f), 0.5f));
    const float point = Polygon(q, {{-0.92f, 0.12f}, {0.0f, -0.95f}, {0.92f, 0.12f}, {0.0f, 0.5f}});
    // Distances in unit scale are multiplied back by size.
    return std::min(lobes, point) * size;
}

// The edge itself gets 0.5; half a pixel either way reaches 0 or 1.
float SignedDistance::Coverage(float d, float pixel) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); }

}  // namespace lf
