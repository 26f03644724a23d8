#pragma once
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"

namespace lf::test {

// A hit zone of `mob` on `g`, moved by `rb` and taking damage at `damageKof`;
// the caller lists it on the mob where the mob should answer for it.
inline AimMarker& AddHitZone(GameObject& g, MobParameter& mob, Rigidbody& rb, float damageKof) {
    AimMarker& zone = g.AddComponent<AimMarker>();
    zone.mobParameter = &mob;
    zone.objectT = &g.transform();
    zone.objectRb = &rb;
    zone.damageKof = damageKof;
    return zone;
}

}  // namespace lf::test
