#pragma once
#include <memory>
#include <vector>

#include "game/weapons/Whip.h"

namespace lf {

class Material;
class ParticleSystemRenderer;

// The bubble whip: bubbles stream off the lash; every strike at a hit zone
// turns the mob's lift into a bubble, whose effect takes the lash's
// materials, and every release starts the lift once the mob is let go.
// Armour comes off at the start of a physics step, on the drag angle the
// step before measured.
class WhipBubble : public Whip {
public:
    LF_COMPONENT(WhipBubble)

    std::vector<Ref<ParticleSystemRenderer>> whipEffects;  // their materials mark the bubble

    // The material of each renderer of whipEffects, in order.
    std::vector<std::shared_ptr<Material>> GetMaterials();

protected:
    void OnStrikeAtZone(MobParameter& mob) override;
    void OnGrip(AimMarker& zone, MobParameter& mob) override;
    void OnHitBeforeDamage(MobParameter& mob) override;
    void OnReleaseLetGo(MobParameter& mob) override;
    bool isTakeOffFirst() const override { return true; }
    void VisitEffectFields(FieldVisitor& v) override;
};

}  // namespace lf
