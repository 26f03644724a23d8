/*
 * Chooses the level template to build, and answers which events, rewards and enemies go with a
 * level number. GetLevel splits the current level into round, world and place, switches the world
 * objects and returns either a normal level or, when the map's flag is set, a random bonus one.
 * Event lookups share BelongsTo, which depends on lockWeapons: FindProgressEvent and
 * FindProgressEvents refresh that list first, while GetNameProgressEvent uses it as the last
 * refresh left it. A level that can't be found is logged and returned as an empty template.
 */
#include "game/levels/ProgressionManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/collection/CurrencyUnit.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressBar.h"
#include "game/levels/World.h"
#include "game/weapons/Weapon.h"

namespace lf {

int ProgressionManager::CurrentLevel() { return UiManager::ins ? UiManager::ins->Level() : 1; }

bool ProgressionManager::isExclusiveLevel() const { return map && map->isExclusiveLevel; }

Asset<Template> ProgressionManager::GetLevel() {
    const int level = std::max(CurrentLevel(), 1);
    // For level 23 the round is 20 and the place is 2. The world is group 2 wrapped by the number
    // of worlds, so with two worlds it is world 0.
    levelRound = ((level - 1) / kLevelsPerWorld) * kLevelsPerWorld;
    currentLevelId = (level - 1) % kLevelsPerWorld;
    // Checked before the remainder below, which would otherwise divide by zero.
    if (worlds.empty()) {
        Log::Error("ProgressionManager '{}': field 'worlds' is empty; no level can be built", name());
        return {};
    }
    currentWorld = ((level - 1) / kLevelsPerWorld) % static_cast<int>(worlds.size());
    if (!isExclusiveLevel()) return NormalLevel();
    if (!exclusiveWorld || exclusiveWorld->levels.empty()) {
        Log::Error("ProgressionManager '{}': field 'exclusiveWorld' has no level for a bonus level", name());
        return {};
    }
    ActiveWorld(*exclusiveWorld);
    const auto& levels = exclusiveWorld->levels;
    // A new draw is made on each call, so asking twice may give two different bonus levels.
    // levelRound, currentWorld and currentLevelId still describe the normal level.
    return levels[static_cast<size_t>(Random::Range(0, static_cast<int>(levels.size())))];
}

Asset<Template> ProgressionManager::NormalLevel() {
    // The world objects are switched before the level is checked, so a world that lacks the level
    // is still shown when the empty template is returned.
    ActiveWorld(currentWorld);
    const World* world = worlds[static_cast<size_t>(currentWorld)].get();
    if (!world || currentLevelId >= static_cast<int>(world->levels.size())) {
        Log::Error("ProgressionManager '{}': world {} has no level {} in field 'levels'", name(), currentWorld,
                   currentLevelId);
        return {};
    }
    return world->levels[static_cast<size_t>(currentLevelId)];
}

// Returns 1 for an enemy from an earlier level, 0 for one that arrives at this very level, and -1
// for one still to come or not listed. With an entry at level 5, level 4 gives -1, level 5 gives 0
// and level 6 gives 1. The first entry for the type decides.
int ProgressionManager::isUnlock(TypeEnemy type) const {
    const auto it = std::find_if(enemyProgressions.begin(), enemyProgressions.end(),
                                 [type](const EnemyProgression& e) { return e.typeEnemy == type; });
    if (it == enemyProgressions.end()) return -1;
    const int level = CurrentLevel();
    if (it->level < level) return 1;
    return it->level == level ? 0 : -1;
}

bool ProgressionManager::BelongsTo(const ProgressEvent& event, int level) const {
    // A "Whip" event counts only while at least two weapons are locked, whatever its level list
    // says.
    if (event.name == "Whip" && lockWeapons.size() <= 1) return false;
    return std::find(event.levels.begin(), event.levels.end(), level) != event.levels.end();
}

void ProgressionManager::RefreshLockWeapons() {
    GameLogic* logic = GameLogic::ins.get();
    // Without a weapon manager the list becomes empty, so "Whip" events stop matching.
    lockWeapons = logic && logic->weaponManager ? logic->weaponManager->GetLockWeaponList() : std::vector<Ref<Weapon>>{};
}

const ProgressEvent* ProgressionManager::FindProgressEvent(int level) {
    RefreshLockWeapons();
    for (const ProgressEvent& event : progressEvents) {
        // The first match wins, so the order of progressEvents sets the priority. The pointer
        // leads into that vector and is good only until the vector is changed.
        if (BelongsTo(event, level)) return &event;
    }
    return nullptr;
}

std::vector<const ProgressEvent*> ProgressionManager::FindProgressEvents(int level) {
    RefreshLockWeapons();
    std::vector<const ProgressEvent*> found;
    for (const ProgressEvent& event : progressEvents) {
        if (!BelongsTo(event, level)) continue;
        // Listed once for each time the level occurs in the event.
        const auto times = std::count(event.levels.begin(), event.levels.end(), level);
        for (long i = 0; i < times; ++i) found.push_back(&event);
    }
    return found;
}

std::vector<std::string> ProgressionManager::GetNameProgressEvent(int level) const {
    std::vector<std::string> names;
    for (const ProgressEvent& event : progressEvents) {
        if (!BelongsTo(event, level)) continue;
        const auto times = std::count(event.levels.begin(), event.levels.end(), level);
        for (long i = 0; i < times; ++i) names.push_back(event.name);
    }
    return names;
}

// Several rewards may share a name; one of them is drawn at random. Null means that no unit has
// the name.
CurrencyUnit* ProgressionManager::GetCurrencyUnit(const std::string& unitName) const {
    std::vector<CurrencyUnit*> named;
    for (const auto& unit : currencyUnits) {
        if (unit && unit->name == unitName) named.push_back(unit.get());
    }
    if (named.empty()) return nullptr;
    // A kind with one reward takes no draw, so that adding the rewards to a
    // scene leaves the random stream of the rest of the game as it was.
    if (named.size() == 1) return named.front();
    return named[static_cast<size_t>(Random::Range(0, static_cast<int>(named.size())))];
}

void ProgressionManager::ActiveWorld(int index) {
    // A bad index or an empty slot leaves the shown world as it was.
    if (index < 0 || index >= static_cast<int>(worlds.size()) || !worlds[static_cast<size_t>(index)]) return;
    ActiveWorld(*worlds[static_cast<size_t>(index)]);
}

void ProgressionManager::ActiveWorld(World& world) {
    // Everything is switched off before the chosen world is switched on, because that world is
    // normally in this list too and would be hidden again in the other order.
    for (const auto& w : worlds) {
        if (w && w->worldGo) w->worldGo->SetActive(false);
    }
    if (exclusiveWorld && exclusiveWorld->worldGo) exclusiveWorld->worldGo->SetActive(false);
    if (world.worldGo) world.worldGo->SetActive(true);
}

void ProgressionManager::TutorialDone() {
    World* first = worlds.empty() ? nullptr : worlds[0].get();
    // The ten-level check protects the fixed offsets used below, the highest being index 9.
    if (!first || first->levels.size() < static_cast<size_t>(kLevelsPerWorld)) {
        Log::Error("ProgressionManager '{}': world 0 needs {} levels to move the first out", name(), kLevelsPerWorld);
        return;
    }
    if (!addLevel) {
        Log::Error("ProgressionManager '{}': field 'addLevel' names no level to put in world 0", name());
        return;
    }
    // Levels 1 to 8 move down to places 0 to 7, addLevel takes place 8 and the old level 9 keeps
    // place 9. World 0 thus still fills a whole round, and its last level stays last.
    std::vector<Asset<Template>> levels(first->levels.begin() + 1, first->levels.begin() + 9);
    levels.push_back(addLevel);
    levels.push_back(first->levels[9]);
    // Assigned last, since the new list is built by reading the old one.
    first->levels = std::move(levels);
}

void ProgressionManager::UpdateProgressBar() {
    if (progressBar) progressBar->SetProgressBar();
}

void ProgressionManager::VisitFields(FieldVisitor& v) {
    v("enemyProgressions", enemyProgressions);
    v("enemiesGroup", enemiesGroup);
    v("progressBar", progressBar);
    v("map", map);
    v("progressEvents", progressEvents);
    v("currencyUnits", currencyUnits);
    v("lockWeapons", lockWeapons);
    v("worlds", worlds);
    // GetLevel takes a remainder by the number of worlds, so an empty list is rejected when the
    // fields are visited.
    if (worlds.empty()) v.Reject("worlds", "at least one world is needed to choose a level from");
    v("exclusiveWorld", exclusiveWorld);
    v("levelRound", levelRound);
    v("currentWorld", currentWorld);
    v("currentLevelId", currentLevelId);
    v("addLevel", addLevel);
}

void ProgressionManager::VisitOperations(OperationVisitor& v) {
    v("TutorialDone", this, &ProgressionManager::TutorialDone);
    v("UpdateProgressBar", this, &ProgressionManager::UpdateProgressBar);
}

}  // namespace lf
