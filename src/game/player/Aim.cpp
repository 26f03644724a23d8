#include "game/player/Aim.h"

#include "game/mobs/AimMarker.h"

namespace lf {

void Aim::VisitFields(FieldVisitor& v) { v("enemys", enemys); }

}  // namespace lf
