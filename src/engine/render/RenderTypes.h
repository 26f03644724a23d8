#pragma once

namespace lf {

// Registers the render components (cameras, lights, renderers, particle
// systems) and the loaders of materials (.json), textures (.png, .jpg) and
// meshes ("proc:" shapes). Idempotent.
void RegisterRenderTypes();

}  // namespace lf
