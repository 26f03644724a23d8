#pragma once

namespace lf {

// Registers the game-flow components (game logic, HUD, particle helper).
// Idempotent.
void RegisterFlowTypes();

}  // namespace lf
