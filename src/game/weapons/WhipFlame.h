#pragma once
#include <vector>

#include "engine/anim/Gradient.h"
#include "game/weapons/Whip.h"

namespace lf {

class ParticleSystem;

// The flame whip: flames run along the lash, a struck mob's fire takes the
// lash's colours, and a drag builds the mob's burn while it is held (it dies
// down from the release on). Armour comes off at the start of a physics
// step, on the drag angle the step before measured.
class WhipFlame : public Whip {
public:
    LF_COMPONENT(WhipFlame)

    std::vector<Ref<ParticleSystem>> flamesPs;  // the lash's flames
    Ref<ParticleSystem> whipEffectR;            // the lash's effect; its colours mark the burn
    Gradient flameShockGradient;                // the burning mob's flashes

    // Called by the whip's animations: the flames reach `value` along each
    // system and burn the thicker the larger it is.
    void SetFlameVolume(float value);

    void VisitOperations(OperationVisitor& v) override;

protected:
    void OnGrip(AimMarker& zone, MobParameter& mob) override;
    void OnHitBeforeDamage(MobParameter& mob) override;
    void OnReleaseRingHidden(MobParameter& mob) override;
    bool isTakeOffFirst() const override { return true; }
    void VisitEffectFields(FieldVisitor& v) override;

private:
    void MarkBurn(MobParameter& mob) const;
};

}  // namespace lf
