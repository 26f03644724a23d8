#pragma once
#include "engine/core/Ref.h"

namespace lf {

class Rigidbody;
class Transform;

// A physics bone of a ragdoll and the bone of the animated skeleton it
// mirrors. A locked pair keeps its body's kinematic flag as it is and always
// takes the animated pose when the two are blended.
struct RagdollBonePair {
    Ref<Transform> ragdollT;
    Ref<Transform> animatedT;
    Ref<Rigidbody> ragdollRb;
    bool isLock = false;
};

}  // namespace lf
