#pragma once
#include <span>

#include "engine/physics/RagdollBonePair.h"

namespace lf {

// Moves a ragdoll between physics and its animated twin. A weight of 1 leaves
// the physics bones to physics; 0 puts them exactly on the animated pose;
// between, each bone's local pose is the mix of the two (positions lerped,
// rotations by normalised quaternion lerp), which eases a body lying where
// physics left it back into the animation as the weight falls.
//
// The bodies must be kinematic while they are posed this way, or physics
// would pull against the blend: SetKinematic switches them (locked pairs and
// bones without a body are left alone; a body already right is not touched,
// since each switch takes it out of Bullet and back).
class RagdollPoseBlend {
public:
    static void SetKinematic(std::span<const RagdollBonePair> pairs, bool isKinematic);
    // Poses every pair by `weight`, clamped to 0..1; a locked pair by 0.
    static void Blend(std::span<const RagdollBonePair> pairs, float weight);
};

}  // namespace lf
