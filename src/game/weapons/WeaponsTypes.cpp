#include "game/weapons/WeaponsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/weapons/Weapon.h"

namespace lf {

void RegisterWeaponsTypes() { TypeRegistry::Add<Weapon>(); }

}  // namespace lf
