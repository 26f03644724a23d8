#pragma once
#include <vector>

#include "engine/core/MathUtil.h"

namespace lf {

// A smooth curve through three points: it leaves `start` along `startDirection`,
// passes `middle` and arrives at `end` along `endDirection`. Each half is a
// cubic Hermite piece whose tangent lengths are that half's chord, so a short
// half never overshoots; at the middle both halves share the direction from
// start to end. The curve is sampled once into an arc-length table, so links
// can be laid at equal distances along it.
class ChainCurve {
public:
    static constexpr int kSamplesPerHalf = 12;

    ChainCurve(const Vec3& start, const Vec3& middle, const Vec3& end, const Vec3& startDirection,
               const Vec3& endDirection);

    // u 0 is the start, 0.5 the middle, 1 the end (clamped).
    Vec3 Point(float u) const;
    // The unit direction of travel at u; the start direction where the curve
    // does not move.
    Vec3 Tangent(float u) const;

    float length() const { return distances_.back(); }
    // The point and direction `distance` along the curve from the start (clamped).
    Vec3 PointAtDistance(float distance) const;
    Vec3 TangentAtDistance(float distance) const;

private:
    struct Half {
        Vec3 p0, m0, p1, m1;
        Vec3 Point(float t) const;
        Vec3 Derivative(float t) const;
    };
    const Half& HalfAt(float u, float& t) const;
    // The sample index before `distance` and the share of the way to the next.
    size_t SampleAt(float distance, float& share) const;

    Half first_;
    Half second_;
    Vec3 startDirection_;
    std::vector<Vec3> points_;
    std::vector<Vec3> tangents_;
    std::vector<float> distances_;
};

}  // namespace lf
