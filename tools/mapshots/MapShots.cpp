/*
 * Runs a game session through three pictures in a fixed order: the opening screen, the world map,
 * and the map again with its bonus offer. Each wait has a time limit, and a screen that doesn't
 * come ends the run with Fail's code, leaving the later pictures untaken.
 */
#include "tools/mapshots/MapShots.h"

#include <iostream>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/levels/Map.h"
#include "game/levels/ProgressionManager.h"

namespace lf {

namespace {

constexpr int kBonusLevel = 5;  // its win offers the bonus level

// Null while the game logic or its progression manager is absent, so callers must check the
// result.
Map* WorldMap() {
    GameLogic* logic = GameLogic::ins.get();
    return logic && logic->progressionManager ? logic->progressionManager->map.get() : nullptr;
}

}  // namespace

int MapShots::Run(const ShotSession::Options& session, const Options& options) {
    ShotSession run(session);
    run.Step(ShotSession::kSecond, options.barFile);
    Map* map = WorldMap();
    if (!map) return ShotSession::Fail("no world map in the scene");

    map->Active(0, true);
    const auto isNextShown = [&] { return map->buttonNextGo && map->buttonNextGo->activeSelf(); };
    if (!run.StepUntil(isNextShown, 10 * ShotSession::kSecond)) {
        return ShotSession::Fail("the map never offered its Next button");
    }
    run.Step(40, options.mapFile);

    // The map is closed before the level changes and opened afterwards, so the second opening
    // happens with the new level set.
    map->Active(0, false);
    run.Step(30);
    if (UiManager::ins) UiManager::ins->SetLevel(kBonusLevel);
    map->Active(0, true);
    const auto isOffered = [&] { return map->exclusivePanelAnim && map->exclusivePanelAnim->GetBool("isActive"); };
    if (!run.StepUntil(isOffered, 10 * ShotSession::kSecond)) {
        return ShotSession::Fail("the map never offered the bonus level");
    }
    run.Step(40, options.offerFile);
    std::cout << "screenshots: " << options.barFile << ", " << options.mapFile << ", " << options.offerFile << "\n";
    return 0;
}

}  // namespace lf
