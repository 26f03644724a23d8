#pragma once

namespace lf {

// Registers the UI component types and the sprite loader (and the
// animation types panels need). Safe to call more than once.
void RegisterUiTypes();

}  // namespace lf
