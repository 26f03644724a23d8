/*
 * Sizes the lash's glow and passes the materials of whipEffects to the mob, gathered anew at each
 * grip and hit; the release hook then calls ActiveGravity on that mob.
 */
#include "game/weapons/WhipGravity.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/mobs/MobParameter.h"
#include "game/weapons/WhipEffectMaterials.h"

namespace lf {

void WhipGravity::SetGravityVolume(float value) {
    for (const auto& system : electricPs) {
        if (!system) continue;
        system->shape.length = value;
        // Emission grows with the length: a value of 2 gives a rate of 100.
        system->emission.rateOverTime = value * 5 * 10;
    }
}

std::vector<std::shared_ptr<Material>> WhipGravity::GetMaterials() { return WhipEffectMaterials::Of(whipEffects); }

void WhipGravity::OnGrip(AimMarker&, MobParameter& mob) { mob.SetGravityMaterial(GetMaterials()); }

void WhipGravity::OnHitBeforeDamage(MobParameter& mob) { mob.SetGravityMaterial(GetMaterials()); }

void WhipGravity::OnReleaseRingHidden(MobParameter& mob) { mob.ActiveGravity(); }

void WhipGravity::VisitEffectFields(FieldVisitor& v) {
    v("electricPs", electricPs);
    v("whipEffects", whipEffects);
}

void WhipGravity::VisitOperations(OperationVisitor& v) {
    // The base call keeps Whip's own operations listed beside this one.
    Whip::VisitOperations(v);
    v("SetGravityVolume", this, &WhipGravity::SetGravityVolume);
}

}  // namespace lf
