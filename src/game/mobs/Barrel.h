#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class AudioSource;
class MobParameter;
class ParticleSystem;

// An explosive barrel. When its mob dies (onDead calls Explosion) it breaks
// and blasts everything around it: unlike a mob's own blast it spares
// nobody, balloon riders, shields, guns and armour included, and pushes
// enemies with its whole power.
class Barrel : public Component {
public:
    LF_COMPONENT(Barrel)

    Ref<Transform> barelLiveT;  // the intact barrel: the blast reaches from here
    Ref<GameObject> barelLiveGo;
    Ref<Transform> barelDeadParentT;
    Ref<GameObject> barelDeadParentGo;
    Ref<Transform> barelExplosionT;  // the blast pushes away from here
    float radius = 0;
    float power = 0;     // push on hit zones
    float powerKof = 0;  // factor on power for loose bodies
    float damage = 0;    // to each hit zone
    Ref<Transform> effectParentT;
    Ref<ParticleSystem> effect;
    Ref<AudioSource> barrelAs;
    Asset<AudioClip> explosionAc;
    Ref<MobParameter> barrelMobParameter;
    std::vector<Ref<MobParameter>> barrelDeadMobParameters;

    void Explosion();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override { v("Explosion", this, &Barrel::Explosion); }

private:
    void Break();
    void Blow() const;
};

}  // namespace lf
