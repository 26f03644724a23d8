#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"

namespace lf {

// Local: particles move with the system's object. World: once emitted they
// stay where the world put them.
enum class TypeSimulationSpace { Local = 0, World = 1 };

// How a system runs and what each particle starts with.
struct ParticleMainModule {
    static constexpr float kMinDuration = 0.05f;

    float duration = 5;  // one cycle, seconds
    bool isLooping = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Vec4 startColor{1, 1, 1, 1};
    float gravityModifier = 0;  // times the world's gravity, 9.81 down
    TypeSimulationSpace simulationSpace = TypeSimulationSpace::Local;
    float simulationSpeed = 1;
    int maxParticles = 1000;
    bool isPlayOnAwake = true;

    void VisitFields(FieldVisitor& v);
};

}  // namespace lf
