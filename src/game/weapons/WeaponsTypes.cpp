/*
 * Hands the weapon component types to the type registry from one function, so a caller needs no
 * header of a single weapon.
 */
#include "game/weapons/WeaponsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/weapons/AnimVolume.h"
#include "game/weapons/HitEffect.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/TargetMarker.h"
#include "game/weapons/Whip.h"
#include "game/weapons/WhipBlade.h"
#include "game/weapons/WhipBubble.h"
#include "game/weapons/WhipElectric.h"
#include "game/weapons/WhipExplosion.h"
#include "game/weapons/WhipFlame.h"
#include "game/weapons/WhipGravity.h"
#include "game/weapons/WhipRocket.h"
#include "game/weapons/WhipScorpion.h"

namespace lf {

// There is no guard here against a second call, so repeating it is harmless only as long as
// TypeRegistry::Add accepts a type it already holds. A new weapon component needs its own line.
void RegisterWeaponsTypes() {
    TypeRegistry::Add<Whip>();
    TypeRegistry::Add<WhipElectric>();
    TypeRegistry::Add<WhipFlame>();
    TypeRegistry::Add<WhipGravity>();
    TypeRegistry::Add<WhipBubble>();
    TypeRegistry::Add<WhipBlade>();
    TypeRegistry::Add<WhipExplosion>();
    TypeRegistry::Add<WhipRocket>();
    TypeRegistry::Add<Rocket>();
    TypeRegistry::Add<TargetMarker>();
    TypeRegistry::Add<WhipScorpion>();
    TypeRegistry::Add<HitEffect>();
    TypeRegistry::Add<AnimVolume>();
}

}  // namespace lf
