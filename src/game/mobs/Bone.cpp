/*
 * Hands the bone pair, its ragdoll body and the lock to a field visitor.
 */
#include "game/mobs/Bone.h"

#include "engine/physics/Rigidbody.h"

namespace lf {

void Bone::VisitFields(FieldVisitor& v) {
    v("boneRagdollT", boneRagdollT);
    v("boneMecanimT", boneMecanimT);
    v("boneRagdollRb", boneRagdollRb);
    v("isLock", isLock);
}

}  // namespace lf
