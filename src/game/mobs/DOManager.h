#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"

namespace lf {

class AudioSource;
class MobParameter;
class ParticleSystem;

// A dynamic object with an intact and a broken form: armour, a carried gun,
// a bullet, a crate. The hit zones reach the intact form's mob through it;
// the break itself arrives with the dynamic objects.
class DOManager : public Component {
public:
    LF_COMPONENT(DOManager)

    Ref<Transform> objectLiveT;
    Ref<GameObject> objectLiveGo;
    Ref<Transform> objectDeadParentT;
    Ref<GameObject> objectDeadParentGo;
    Ref<Transform> effectParentT;
    Ref<ParticleSystem> effect;
    Ref<AudioSource> doSoundAs;
    Asset<AudioClip> doSoundAc;
    Ref<MobParameter> objectMobParameter;
    std::vector<Ref<MobParameter>> objectDeadMobParameters;
    Vec3 directionForce{0, 0, 0};

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf
