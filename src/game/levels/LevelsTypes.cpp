/*
 * Adds the level and progression components to the type registry.
 */
#include "game/levels/LevelsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levels/Level.h"
#include "game/levels/LevelGem.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressBar.h"
#include "game/levels/ProgressLive.h"
#include "game/levels/ProgressPanel.h"
#include "game/levels/ProgressUnit.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/Section.h"
#include "game/levels/SectionEntry.h"
#include "game/levels/World.h"

namespace lf {

// The list is kept by hand, so a new component of this folder needs its own line. EnemySpawn,
// EnemyGroup and EnemyProgression have none because they are plain data, not components.
void RegisterLevelsTypes() {
    TypeRegistry::Add<Level>();
    TypeRegistry::Add<Section>();
    TypeRegistry::Add<SectionEntry>();
    TypeRegistry::Add<World>();
    TypeRegistry::Add<ProgressionManager>();
    TypeRegistry::Add<Map>();
    TypeRegistry::Add<ProgressBar>();
    TypeRegistry::Add<ProgressUnit>();
    TypeRegistry::Add<ProgressLive>();
    TypeRegistry::Add<ProgressPanel>();
    TypeRegistry::Add<LevelGem>();
}

}  // namespace lf
