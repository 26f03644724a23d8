#include "game/weapons/HitEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace lf {

void HitEffect::Start() { gameObject().scene().Destroy(gameObject(), lifeTime); }

}  // namespace lf
