#pragma once
#include <vector>

#include "game/weapons/Whip.h"

namespace lf {

class ParticleSystem;
class ParticleSystemRenderer;

// The electric whip: sparks run along the lash, a struck mob's shock
// effect takes the lash's trail, and a drag charges the mob's shock while it
// is held (it fades from the release on). Armour comes off at the start of
// a physics step, on the drag angle the step before measured.
class WhipElectric : public Whip {
public:
    LF_COMPONENT(WhipElectric)

    std::vector<Ref<ParticleSystem>> electricPs;  // the lash's sparks
    Ref<ParticleSystemRenderer> whipEffectR;      // the lash's effect; its trail marks the shock

    // Called by the whip's animations: the sparks reach `value` along each
    // system and live longer the larger it is.
    void SetElectricVolume(float value);

    void VisitOperations(OperationVisitor& v) override;

protected:
    void OnGrip(AimMarker& zone, MobParameter& mob) override;
    void OnHitBeforeDamage(MobParameter& mob) override;
    void OnReleaseRingHidden(MobParameter& mob) override;
    bool isTakeOffFirst() const override { return true; }
    void VisitEffectFields(FieldVisitor& v) override;

private:
    void MarkShock(MobParameter& mob) const;
};

}  // namespace lf
