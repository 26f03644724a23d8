#include "game/weapons/WeaponsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/weapons/HitEffect.h"
#include "game/weapons/Whip.h"

namespace lf {

void RegisterWeaponsTypes() {
    TypeRegistry::Add<Whip>();
    TypeRegistry::Add<HitEffect>();
}

}  // namespace lf
