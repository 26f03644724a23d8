/*
 * Hands the pending blast's fields to the visitor under their content names.
 */
#include "game/mobs/ExplosionParameter.h"

#include "game/mobs/AimMarker.h"

namespace lf {

void ExplosionParameter::VisitFields(FieldVisitor& v) {
    v("targetAimMarker", targetAimMarker);
    v("isEffect", isEffect);
}

}  // namespace lf
