#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace lf {

class AimMarker;

// The blast a mob has pending: the zone it centres on, or none for a blast
// of the whole body.
struct ExplosionParameter {
    Ref<AimMarker> targetAimMarker;
    bool isEffect = false;  // kept for content; nothing reads it

    void VisitFields(FieldVisitor& v);
};

}  // namespace lf
