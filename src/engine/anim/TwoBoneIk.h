#pragma once
#include "engine/core/MathUtil.h"

namespace lf {

class Transform;

// Analytic two-bone reach: bends the middle joint so that the chain spans
// the distance to the goal, then swings the upper joint onto it, keeping the
// plane the limb already bends in. A goal out of reach straightens the limb
// toward it.
class TwoBoneIk {
public:
    struct Goal {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        float positionWeight = 0;
        float rotationWeight = 0;
    };

    static void Solve(Transform& upper, Transform& lower, Transform& end, const Goal& goal);

private:
    static void Bend(Transform& upper, Transform& lower, Transform& end, float reach);
};

}  // namespace lf
