/*
 * Sizes the lash's flames and passes their colours to the mob: grip and hit share MarkBurn, and
 * the grip also switches on the shock change that the release hook switches off.
 */
#include "game/weapons/WhipFlame.h"

#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/mobs/MobParameter.h"

namespace lf {

void WhipFlame::SetFlameVolume(float value) {
    for (const auto& system : flamesPs) {
        if (!system) continue;
        system->shape.length = value;
        // A value of 0.5 gives a rate of 100.
        system->emission.rateOverTime = value * 200;
    }
}

void WhipFlame::MarkBurn(MobParameter& mob) const {
    // Without whipEffectR no colours are passed, yet a grip still switches the shock change on.
    if (whipEffectR) mob.SetFlameMaterial(whipEffectR->colorOverLifetime, flameShockGradient);
}

void WhipFlame::OnGrip(AimMarker&, MobParameter& mob) {
    MarkBurn(mob);
    mob.SetFlameShockChange(true);
}

void WhipFlame::OnHitBeforeDamage(MobParameter& mob) { MarkBurn(mob); }

void WhipFlame::OnReleaseRingHidden(MobParameter& mob) { mob.SetFlameShockChange(false); }

void WhipFlame::VisitEffectFields(FieldVisitor& v) {
    v("flamesPs", flamesPs);
    v("whipEffectR", whipEffectR);
    v("flameShockGradient", flameShockGradient);
}

void WhipFlame::VisitOperations(OperationVisitor& v) {
    Whip::VisitOperations(v);
    v("SetFlameVolume", this, &WhipFlame::SetFlameVolume);
}

}  // namespace lf
