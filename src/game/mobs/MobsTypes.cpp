#include "game/mobs/MobsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"

namespace lf {

void RegisterMobsTypes() {
    TypeRegistry::Add<MobParameter>();
    TypeRegistry::Add<AimMarker>();
    TypeRegistry::Add<Enemy>();
}

}  // namespace lf
