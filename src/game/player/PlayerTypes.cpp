/*
 * Adds the player components, from the player itself to the weapon switch, to the engine's type
 * registry through one function, one Add per type.
 */
#include "game/player/PlayerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/Aim.h"
#include "game/player/CharacterIkAnim.h"
#include "game/player/Joystick.h"
#include "game/player/Player.h"
#include "game/player/WeaponSwitch.h"

namespace lf {

void RegisterPlayerTypes() {
    TypeRegistry::Add<Player>();
    TypeRegistry::Add<Aim>();
    TypeRegistry::Add<Joystick>();
    TypeRegistry::Add<CharacterIkAnim>();
    TypeRegistry::Add<WeaponSwitch>();
}

}  // namespace lf
