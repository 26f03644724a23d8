#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class AudioSource;
class MobParameter;
class ParticleSystem;

// A dynamic object with an intact and a broken form: a crate, armour, a
// carried gun, a bullet. When the intact form's mob dies (its onDead calls
// Dead), the intact form is swapped for its loose pieces, mobs of their own
// that fly apart and go on burning or crackling as the object did.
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
    Vec3 directionForce{0, 0, 0};  // added to each piece's outward direction

    // The break.
    void Dead();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override { v("Dead", this, &DOManager::Dead); }

private:
    void ShowPieces();
    void ThrowPieces();
};

}  // namespace lf
