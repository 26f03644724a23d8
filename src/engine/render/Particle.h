#pragma once
#include <vector>

#include "engine/core/MathUtil.h"

namespace lf {

struct ParticleTrailPoint {
    Vec3 position;
    float age;  // the particle's age when it passed here
};

// One live particle, in its system's simulation space.
struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    float size = 1;
    Vec4 startColor{1};
    Vec4 color{1};
    std::vector<ParticleTrailPoint> trail;  // oldest first; only with trails on

    float age() const { return startLifetime - remainingLifetime; }
    // 0 when born, 1 when it dies.
    float normalizedAge() const { return startLifetime > 0 ? age() / startLifetime : 1.0f; }
};

}  // namespace lf
