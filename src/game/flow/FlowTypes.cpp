/*
 * Hands the flow components to the type registry, one line per class. A component added to this
 * folder needs its include and its line here before the registry can know it through this
 * function.
 */
#include "game/flow/FlowTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/flow/AsyncLoadScene.h"
#include "game/flow/DebugKeyToggle.h"
#include "game/flow/EndLevelAction.h"
#include "game/flow/EndScreenEvents.h"
#include "game/flow/Fps.h"
#include "game/flow/GameLogic.h"
#include "game/flow/ParticleManager.h"
#include "game/flow/UiManager.h"

namespace lf {

void RegisterFlowTypes() {
    TypeRegistry::Add<GameLogic>();
    TypeRegistry::Add<UiManager>();
    TypeRegistry::Add<EndLevelAction>();
    TypeRegistry::Add<EndScreenEvents>();
    TypeRegistry::Add<ParticleManager>();
    TypeRegistry::Add<AsyncLoadScene>();
    TypeRegistry::Add<Fps>();
    TypeRegistry::Add<DebugKeyToggle>();
}

}  // namespace lf
