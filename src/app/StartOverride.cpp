/*
 * Changes a built scene in place through the game's singletons: the save's level, the bonus
 * world's template list and the weapon manager's start weapon. Each override first checks that the
 * objects it needs exist and throws OptionError if they don't. The scene must therefore be built
 * before any of this runs.
 */
#include "StartOverride.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "OptionError.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/World.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/WeaponSwitch.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {
void ApplyLevel(int level) {
    SaveSystem* store = SaveSystem::ins.get();
    if (!store) throw OptionError("--level: the game scene has no save store");
    SaveData& save = store->save;
    // Level 0 marks a save never started; a save already under way keeps its money and settings,
    // and only its level changes.
    if (save.level == 0) {
        // A new save: what the first start would have given it, before the level moves on.
        save.levelId = 1;
        save.money = 0;
        save.isSound = true;
        save.nameSave = AppInfo::Version();
    }
    save.level = level;
    Log::Info("starting at level {} (--level)", level);
}

void ApplyBonus(int bonus) {
    ProgressionManager* progression = GameLogic::ins ? GameLogic::ins->progressionManager.get() : nullptr;
    World* world = progression ? progression->exclusiveWorld.get() : nullptr;
    const int count = world ? static_cast<int>(world->levels.size()) : 0;
    // A missing progression or world gives a count of 0, so this also stops those cases and
    // progression is not null below. With 3 templates, 0 to 2 pass and 3 is refused.
    if (bonus >= count) {
        throw OptionError(
            fmt::format("--bonus {}: the bonus world has {} template(s), numbered from 0", bonus, count));
    }
    if (!progression->map)
        throw OptionError("--bonus: the progression has no world map to flag a bonus level on");
    // Cut to a single entry, so whatever picks from the list gets this template. The braces copy
    // the entry before the old list is replaced.
    world->levels = {world->levels[static_cast<size_t>(bonus)]};
    progression->map->isExclusiveLevel = true;
    Log::Info("starting with bonus template {} (--bonus)", bonus);
}
}  // namespace

// The switch's template becomes the weapon the collection equips at the start.
void StartOverride::ApplyWeapon(const std::string& name) {
    WeaponSwitch* weaponSwitch = WeaponSwitch::ins.get();
    WeaponManager* manager = GameLogic::ins ? GameLogic::ins->weaponManager.get() : nullptr;
    if (!weaponSwitch || !manager) throw OptionError("--weapon: the game scene has no weapon switch or weapon manager");
    Weapon* weapon = weaponSwitch->Find(name);
    if (!weapon) {
        throw OptionError(fmt::format("--weapon {}: the game holds no such whip; it holds: {}", name,
                                      fmt::join(weaponSwitch->Names(), ", ")));
    }
    manager->startWeapon = weapon;
    Log::Info("starting with the {} whip (--weapon)", name);
}

void StartOverride::Apply(const AppOptions& options) {
    // Level 0, a negative bonus and an empty weapon name each leave that part alone. A throw keeps
    // the overrides already applied.
    if (options.level > 0) ApplyLevel(options.level);
    if (options.bonus >= 0) ApplyBonus(options.bonus);
    if (!options.weapon.empty()) ApplyWeapon(options.weapon);
}

}  // namespace lf
