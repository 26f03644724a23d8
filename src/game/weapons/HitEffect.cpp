/*
 * Plays the effect's sound, if it has one, and schedules the object's destruction in the same
 * Start call.
 */
#include "game/weapons/HitEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/Sound.h"

namespace lf {

void HitEffect::Start() {
    if (effectAc) Sound::Play(effectAs.get(), effectAc);
    gameObject().scene().Destroy(gameObject(), lifeTime);
}

void HitEffect::VisitFields(FieldVisitor& v) {
    v("lifeTime", lifeTime);
    // Zero is accepted; only values below it are rejected.
    if (lifeTime < 0) v.Reject("lifeTime", "must be 0 or above");
    v("effectAs", effectAs);
    v("effectAc", effectAc);
}

}  // namespace lf
