/*
 * Fills the type registries by calling one registration function per subsystem, so that a scene
 * can be built from type names. The function keeps no state of its own: calling it twice is
 * harmless only as long as each function it calls tolerates repetition.
 */
#include "game/flow/GameTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Template.h"
#include "engine/model/ModelTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/collection/CollectionTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/levels/LevelsTypes.h"
#include "game/mobs/MobsTypes.h"
#include "game/persistence/PersistenceTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/services/ServicesTypes.h"
#include "game/weapons/WeaponsTypes.h"

namespace lf {

// The template loader goes first, then the runtime's types, then the game's. A new subsystem needs
// its own call here, or its names stay unknown to the loader.
void RegisterGameTypes() {
    Template::RegisterLoader();
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterModelTypes();
    RegisterUiTypes();
    RegisterPersistenceTypes();
    RegisterFlowTypes();
    RegisterLevelsTypes();
    RegisterPlayerTypes();
    RegisterWeaponsTypes();
    RegisterMobsTypes();
    RegisterCollectionTypes();
    RegisterServicesTypes();
}

}  // namespace lf
