#pragma once

namespace lf {

// Registers the player components. Idempotent.
void RegisterPlayerTypes();

}  // namespace lf
