#include "game/mobs/CutStump.h"

#include "engine/core/GameObject.h"
#include "game/mobs/AimMarker.h"

namespace lf {

// The cut itself has no hook of its own: the severed part coming out is what
// tells it happened.
void CutStump::LateUpdate() {
    const AimMarker* zone = aimMarker.get();
    if (!zone || !stumpGo || zone->unhideAimMarkers.empty()) return;
    const AimMarker* part = zone->unhideAimMarkers.front().get();
    if (!part || !part->gameObject().activeSelf()) return;
    stumpGo->SetActive(true);
    SetEnabled(false);
}

void CutStump::VisitFields(FieldVisitor& v) {
    v("aimMarker", aimMarker);
    v("stumpGo", stumpGo);
}

}  // namespace lf
