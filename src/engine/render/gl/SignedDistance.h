#pragma once
#include <vector>

#include "engine/core/MathUtil.h"

namespace lf {

// Distances to simple shapes (negative inside), the building blocks of the
// procedurally drawn icons. Shapes live in a square from -1 to 1, y up.
class SignedDistance {
public:
    static float Circle(Vec2 p, float radius);
    static float Box(Vec2 p, Vec2 halfSize, float cornerRadius);
    static float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
    static float Polygon(Vec2 p, const std::vector<Vec2>& points);
    static float Star(Vec2 p, float outer, float inner, int points);
    static float Heart(Vec2 p, float size);
    // Coverage 0..1 of a pixel `pixel` units wide at distance d: the antialiased edge.
    static float Coverage(float d, float pixel);
};

}  // namespace lf
