#pragma once

namespace lf {

// Registers every component type and asset loader the game scene names:
// the runtime's and each game subsystem's. Idempotent.
void RegisterGameTypes();

}  // namespace lf
