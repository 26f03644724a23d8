#include "game/mobs/AimMarker.h"

#include "game/mobs/MobParameter.h"

namespace lf {

void AimMarker::VisitFields(FieldVisitor& v) { v("mobParameter", mobParameter); }

}  // namespace lf
