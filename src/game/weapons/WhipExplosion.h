#pragma once
#include "engine/anim/Gradient.h"
#include "game/weapons/Whip.h"

namespace lf {

// The explosion whip: a drag on an enemy starts its countdown, and every
// hit blasts the struck mob half a second later, on the struck limb, or on
// the whole body when the hit met its main zone or the one after it.
class WhipExplosion : public Whip {
public:
    LF_COMPONENT(WhipExplosion)

    Gradient explosionGradient;  // the mob's countdown flashes

    // The zone a hit's blast centres on: none (the whole body) for the mob's
    // first two zones, matched by their objects' names, else the struck one.
    static AimMarker* BlastZone(AimMarker& struck, const MobParameter& mob);

protected:
    void OnGrip(AimMarker& zone, MobParameter& mob) override;
    void OnHitAfterDamage(AimMarker& zone, MobParameter& mob) override;
    void VisitEffectFields(FieldVisitor& v) override { v("explosionGradient", explosionGradient); }
};

}  // namespace lf
