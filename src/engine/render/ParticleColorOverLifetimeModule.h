#pragma once
#include "engine/anim/Gradient.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

// Tints each particle by its age: its start colour times `color` read at
// 0 (birth) .. 1 (death).
struct ParticleColorOverLifetimeModule {
    bool isEnabled = false;
    Gradient color;

    void VisitFields(FieldVisitor& v) {
        v("isEnabled", isEnabled);
        v("color", color);
    }
};

}  // namespace lf
