#include "game/mobs/DOManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/mobs/MobParameter.h"

namespace lf {

void DOManager::VisitFields(FieldVisitor& v) {
    v("objectLiveT", objectLiveT);
    v("objectLiveGo", objectLiveGo);
    v("objectDeadParentT", objectDeadParentT);
    v("objectDeadParentGo", objectDeadParentGo);
    v("effectParentT", effectParentT);
    v("effect", effect);
    v("doSoundAs", doSoundAs);
    v("doSoundAc", doSoundAc);
    v("objectMobParameter", objectMobParameter);
    v("objectDeadMobParameters", objectDeadMobParameters);
    v("directionForce", directionForce);
}

}  // namespace lf
