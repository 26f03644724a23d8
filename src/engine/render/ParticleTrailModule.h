#pragma once
#include "engine/core/FieldVisitor.h"

namespace lf {

// Each particle leaves a trail of the points it passed, drawn with the
// renderer's trail material. Points older than `lifetime` times the
// particle's lifetime fall away.
struct ParticleTrailModule {
    bool isEnabled = false;
    float lifetime = 1;            // 0..1 of the particle's lifetime
    float minVertexDistance = 0.2f;  // world units between recorded points
    float widthMultiplier = 1;

    void VisitFields(FieldVisitor& v) {
        v("isEnabled", isEnabled);
        v("lifetime", lifetime);
        if (!(lifetime >= 0 && lifetime <= 1)) v.Reject("lifetime", "must lie in 0..1");
        v("minVertexDistance", minVertexDistance);
        if (!(minVertexDistance >= 0)) v.Reject("minVertexDistance", "must be 0 or above");
        v("widthMultiplier", widthMultiplier);
    }
};

}  // namespace lf
