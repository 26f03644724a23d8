#pragma once
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace lf {

// `count` particles at `time` into each cycle, repeated `cycleCount` times
// (0: as often as the cycle allows) every `repeatInterval` seconds, each
// time with chance `probability`.
struct ParticleBurst {
    static constexpr float kMinInterval = 0.01f;

    float time = 0;
    int count = 30;
    int cycleCount = 1;
    float repeatInterval = 0.01f;
    float probability = 1;

    void VisitFields(FieldVisitor& v);
};

// How many particles are born: a steady rate while the system plays, and bursts.
struct ParticleEmissionModule {
    bool isEnabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;

    void VisitFields(FieldVisitor& v);
};

}  // namespace lf
