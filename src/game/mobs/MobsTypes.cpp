/*
 * Hands the component classes of the mobs folder to TypeRegistry, one Add call per class, with the
 * class given as the template argument. No component is created here and the function keeps no
 * state of its own, so a repeated call does nothing beyond repeating the same Add calls.
 */
#include "game/mobs/MobsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/AnimEvent.h"
#include "game/mobs/AnimationScale.h"
#include "game/mobs/Balloon.h"
#include "game/mobs/Barrel.h"
#include "game/mobs/Blade.h"
#include "game/mobs/Bullet.h"
#include "game/mobs/Coin.h"
#include "game/mobs/Bone.h"
#include "game/mobs/ChickenDO.h"
#include "game/mobs/CutStump.h"
#include "game/mobs/DOManager.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/Face.h"
#include "game/mobs/GunMount.h"
#include "game/mobs/MobParameter.h"
#include "game/mobs/MoneyMountain.h"
#include "game/mobs/MoneyMountainUI.h"
#include "game/mobs/PathCoin.h"
#include "game/mobs/RocketGun.h"
#include "game/mobs/SwitchFire.h"
#include "game/mobs/SwitchThorn.h"
#include "game/mobs/Treasure.h"

namespace lf {

// The list is kept by hand: a new component needs both its include above and its own Add line
// here.
void RegisterMobsTypes() {
    TypeRegistry::Add<MobParameter>();
    TypeRegistry::Add<AimMarker>();
    TypeRegistry::Add<Bone>();
    TypeRegistry::Add<Blade>();
    TypeRegistry::Add<CutStump>();
    TypeRegistry::Add<DOManager>();
    TypeRegistry::Add<Balloon>();
    TypeRegistry::Add<RocketGun>();
    TypeRegistry::Add<Bullet>();
    TypeRegistry::Add<GunMount>();
    TypeRegistry::Add<Barrel>();
    TypeRegistry::Add<ChickenDO>();
    TypeRegistry::Add<SwitchFire>();
    TypeRegistry::Add<SwitchThorn>();
    TypeRegistry::Add<Face>();
    TypeRegistry::Add<Enemy>();
    TypeRegistry::Add<AnimEvent>();
    TypeRegistry::Add<AnimationScale>();
    TypeRegistry::Add<Coin>();
    TypeRegistry::Add<PathCoin>();
    // The bases of these two, CurrencyUnit and CurrencyUnitUI, are not added in this list.
    TypeRegistry::Add<MoneyMountain>();
    TypeRegistry::Add<MoneyMountainUI>();
    TypeRegistry::Add<Treasure>();
}

}  // namespace lf
