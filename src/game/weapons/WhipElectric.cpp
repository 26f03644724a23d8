/*
 * Marks a struck mob with the lash's trail material and keeps its shock charging from the grip
 * until the release hides the ring.
 */
#include "game/weapons/WhipElectric.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/mobs/MobParameter.h"

namespace lf {

// Only the lifetime is clamped: 0.5 gives 0.15 + 0.35 * 0.5 = 0.325, and 2 gives 0.5, while the
// shape's length takes the value as it is.
void WhipElectric::SetElectricVolume(float value) {
    const float lifetime = 0.15f + (0.5f - 0.15f) * std::clamp(value, 0.0f, 1.0f);
    for (const auto& system : electricPs) {
        if (!system) continue;
        system->shape.length = value;
        system->main.startLifetime = lifetime;
    }
}

// Without whipEffectR the mob's material is left alone.
void WhipElectric::MarkShock(MobParameter& mob) const {
    if (whipEffectR) mob.SetElectricMaterial(whipEffectR->trailMaterial());
}

void WhipElectric::OnGrip(AimMarker&, MobParameter& mob) {
    MarkShock(mob);
    mob.SetElectricShockChange(true);
}

void WhipElectric::OnHitBeforeDamage(MobParameter& mob) { MarkShock(mob); }

void WhipElectric::OnReleaseRingHidden(MobParameter& mob) { mob.SetElectricShockChange(false); }

void WhipElectric::VisitEffectFields(FieldVisitor& v) {
    v("electricPs", electricPs);
    v("whipEffectR", whipEffectR);
}

void WhipElectric::VisitOperations(OperationVisitor& v) {
    Whip::VisitOperations(v);
    v("SetElectricVolume", this, &WhipElectric::SetElectricVolume);
}

}  // namespace lf
