#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

class Rigidbody;

// Pairs a ragdoll bone with the matching bone of the animated skeleton.
// A locked bone keeps its own physics state and takes the animated pose
// whenever the enemy blends between ragdoll and animation.
class Bone : public Component {
public:
    LF_COMPONENT(Bone)

    Ref<Transform> boneRagdollT;
    Ref<Transform> boneMecanimT;
    Ref<Rigidbody> boneRagdollRb;
    bool isLock = false;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf
