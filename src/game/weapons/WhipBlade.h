#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "game/weapons/Whip.h"

namespace lf {

// The blade whip: a hit on a limb that can be cut deals 1000 and cuts it
// off; a drag on one cuts it once the drag angle passes bladeActiveKof, and
// the grip moves on to the severed part.
class WhipBlade : public Whip {
public:
    LF_COMPONENT(WhipBlade)

    static constexpr int kCutDamage = 1000;

    Asset<AudioClip> bladeAc;    // the cut
    bool isBlade = false;        // the gripped zone may still be cut
    float bladeActiveKof = 0;    // degrees of drag angle that cut

    // Cuts the gripped zone off and grips the severed part.
    void Blade();

    void VisitOperations(OperationVisitor& v) override;

protected:
    void OnGrip(AimMarker& zone, MobParameter& mob) override;
    void OnPullBeforeTakeOff() override;
    void Hit() override;
    bool isContactSound() const override { return false; }
    void VisitEffectFields(FieldVisitor& v) override { v("bladeAc", bladeAc); }
    void VisitStateFields(FieldVisitor& v) override;

private:
    void LetGoOfCutZone(AimMarker& zone, MobParameter& mob);
};

}  // namespace lf
