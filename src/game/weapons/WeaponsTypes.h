#pragma once

namespace lf {

// Registers the weapon components. Idempotent.
void RegisterWeaponsTypes();

}  // namespace lf
