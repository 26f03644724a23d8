#pragma once

namespace lf {

// Registers the level and progression components. Idempotent.
void RegisterLevelsTypes();

}  // namespace lf
