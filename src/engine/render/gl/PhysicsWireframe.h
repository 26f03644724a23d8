#pragma once
#include <cstddef>

namespace lf {

class LineBatch;
class PhysicsWorld;

// The physics world's colliders as lines, as the physics engine itself
// sees them (shapes, poses, contact points).
class PhysicsWireframe {
public:
    // Returns the number of lines added.
    static size_t Collect(PhysicsWorld& world, LineBatch& lines);
};

}  // namespace lf
