/*
 * Builds two Hermite halves that meet at the middle point, then walks them once to fill matching
 * tables of points, tangents and distances travelled. Point and Tangent evaluate the halves
 * directly, while the distance queries only interpolate the tables. The halves and the start
 * direction must therefore be set before the constructor's sampling loop runs.
 */
#include "engine/render/ChainCurve.h"

#include <algorithm>

namespace lf {

namespace {

Vec3 UnitOr(const Vec3& v, const Vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

}  // namespace

// The weights give p0 at t 0 and p1 at t 1; the slopes there are m0 and m1.
Vec3 ChainCurve::Half::Point(float t) const {
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * p1 + (t3 - t2) * m1;
}

Vec3 ChainCurve::Half::Derivative(float t) const {
    const float t2 = t * t;
    return (6 * t2 - 6 * t) * p0 + (3 * t2 - 4 * t + 1) * m0 + (-6 * t2 + 6 * t) * p1 + (3 * t2 - 2 * t) * m1;
}

ChainCurve::ChainCurve(const Vec3& start, const Vec3& middle, const Vec3& end, const Vec3& startDirection,
                       const Vec3& endDirection)
    : startDirection_(UnitOr(startDirection, math::kForward)) {
    const float firstChord = glm::distance(start, middle);
    const float secondChord = glm::distance(middle, end);
    // When start and end coincide there is no direction between them, so the start direction
    // stands in.
    const Vec3 through = UnitOr(end - start, startDirection_);
    first_ = {start, startDirection_ * firstChord, middle, through * firstChord};
    second_ = {middle, through * secondChord, end, UnitOr(endDirection, through) * secondChord};
    const int samples = 2 * kSamplesPerHalf + 1;
    points_.reserve(samples);
    tangents_.reserve(samples);
    distances_.reserve(samples);
    for (int i = 0; i < samples; ++i) {
        // With 12 samples per half there are 25 in all, and sample 12 falls exactly on u 0.5, so
        // the middle point is in the table.
        const float u = static_cast<float>(i) / static_cast<float>(samples - 1);
        points_.push_back(Point(u));
        tangents_.push_back(Tangent(u));
        // Sums straight chords between samples, so length() is that of the polyline
        // PointAtDistance follows.
        distances_.push_back(i == 0 ? 0 : distances_.back() + glm::distance(points_[i - 1], points_[i]));
    }
}

const ChainCurve::Half& ChainCurve::HalfAt(float u, float& t) const {
    u = std::clamp(u, 0.0f, 1.0f);
    // The middle itself belongs to the second half, at t 0.
    if (u < 0.5f) {
        t = u * 2;
        return first_;
    }
    t = u * 2 - 1;
    return second_;
}

Vec3 ChainCurve::Point(float u) const {
    float t = 0;
    const Half& half = HalfAt(u, t);
    return half.Point(t);
}

Vec3 ChainCurve::Tangent(float u) const {
    float t = 0;
    const Half& half = HalfAt(u, t);
    return UnitOr(half.Derivative(t), startDirection_);
}

size_t ChainCurve::SampleAt(float distance, float& share) const {
    distance = std::clamp(distance, 0.0f, length());
    const auto after = std::upper_bound(distances_.begin(), distances_.end(), distance);
    // At the full length no entry lies after, so the last span is used with share 1. This keeps i
    // + 1 a valid index.
    const size_t i = after == distances_.end() ? distances_.size() - 2
                                               : static_cast<size_t>(std::max<std::ptrdiff_t>(after - distances_.begin() - 1, 0));
    const float span = distances_[i + 1] - distances_[i];
    // Samples that coincide make an empty span; share 0 avoids dividing by zero.
    share = span > 0 ? std::clamp((distance - distances_[i]) / span, 0.0f, 1.0f) : 0;
    return i;
}

Vec3 ChainCurve::PointAtDistance(float distance) const {
    float share = 0;
    const size_t i = SampleAt(distance, share);
    return points_[i] + (points_[i + 1] - points_[i]) * share;
}

Vec3 ChainCurve::TangentAtDistance(float distance) const {
    float share = 0;
    const size_t i = SampleAt(distance, share);
    // Blending shortens the tangents and opposite ones can cancel, hence the new normalising and
    // the fallback.
    return UnitOr(tangents_[i] + (tangents_[i + 1] - tangents_[i]) * share, tangents_[i]);
}

}  // namespace lf
