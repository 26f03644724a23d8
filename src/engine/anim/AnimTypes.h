#pragma once

namespace lf {

// Registers the animation component types and the loaders of clips and
// controllers. Safe to call more than once.
void RegisterAnimTypes();

}  // namespace lf
