/*
 * Without a running game logic or a current level the call does nothing.
 */
#include "game/flow/EndLevelAction.h"

#include "game/flow/GameLogic.h"
#include "game/levels/Level.h"

namespace lf {

void EndLevelAction::EndLevel() {
    if (!GameLogic::ins || !GameLogic::ins->gameLevel) return;
    GameLogic::ins->gameLevel->onEndLevel.Invoke();
}

}  // namespace lf
