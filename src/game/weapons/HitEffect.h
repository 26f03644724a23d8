#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

class AudioSource;

// A spawned hit effect that removes itself once it has played: the whip
// spawns one per hit and never destroys them, so each one goes by itself
// `lifeTime` seconds of game time after it starts. An effect with a sound
// (a blast's bang) plays it as it starts, through the game's sound switch.
class HitEffect : public Component {
public:
    LF_COMPONENT(HitEffect)

    float lifeTime = 1;
    Ref<AudioSource> effectAs;
    Asset<AudioClip> effectAc;

    void Start() override;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf
