#pragma once

namespace lf {

// Registers the physics components and the collision mesh asset loader.
// Safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace lf
