#pragma once
#include <memory>
#include <vector>

#include "game/weapons/Whip.h"

namespace lf {

class Material;
class ParticleSystem;
class ParticleSystemRenderer;

// The gravity whip: a glow runs along the lash, a struck mob's lift effect
// takes the lash's materials, and every release starts the mob's lift while
// the mob is still marked as held (a second release sends it down). The mob
// keeps its own kind of lift. Armour comes off at the start of a physics
// step, on the drag angle the step before measured.
class WhipGravity : public Whip {
public:
    LF_COMPONENT(WhipGravity)

    std::vector<Ref<ParticleSystem>> electricPs;          // the lash's glow
    std::vector<Ref<ParticleSystemRenderer>> whipEffects;  // their materials mark the lift

    // Called by the whip's animations: the glow reaches `value` along each
    // system and thickens the larger it is.
    void SetGravityVolume(float value);
    // The material of each renderer of whipEffects, in order.
    std::vector<std::shared_ptr<Material>> GetMaterials();

    void VisitOperations(OperationVisitor& v) override;

protected:
    void OnGrip(AimMarker& zone, MobParameter& mob) override;
    void OnHitBeforeDamage(MobParameter& mob) override;
    void OnReleaseRingHidden(MobParameter& mob) override;
    bool isTakeOffFirst() const override { return true; }
    void VisitEffectFields(FieldVisitor& v) override;
};

}  // namespace lf
