#pragma once

namespace lf {

// Registers the mob components. Idempotent.
void RegisterMobsTypes();

}  // namespace lf
