/*
 * Switches ragdoll bodies in or out of kinematic mode and mixes the local poses of paired bones.
 * The result is written to the ragdoll's transforms; the animated skeleton is only read.
 */
#include "engine/physics/RagdollPoseBlend.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

namespace {

Quat Nlerp(const Quat& a, Quat b, float t) {
    // Both signs stand for the same rotation, so the flip changes the path and not the end.
    if (glm::dot(a, b) < 0) b = -b;  // the short way round
    const Quat q = a * (1 - t) + b * t;
    const float len = glm::length(q);
    // A sum close to zero has no usable direction, so a is kept rather than dividing by it.
    return len > 1e-6f ? q / len : a;
}

}  // namespace

void RagdollPoseBlend::SetKinematic(std::span<const RagdollBonePair> pairs, bool isKinematic) {
    for (const RagdollBonePair& p : pairs) {
        Rigidbody* rb = p.ragdollRb.get();
        if (!rb || p.isLock) continue;
        if (rb->isKinematic() != isKinematic) rb->SetKinematic(isKinematic);
    }
}

void RagdollPoseBlend::Blend(std::span<const RagdollBonePair> pairs, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    for (const RagdollBonePair& p : pairs) {
        Transform* ragdoll = p.ragdollT.get();
        const Transform* animated = p.animatedT.get();
        if (!ragdoll || !animated) continue;
        const float t = p.isLock ? 0.0f : w;
        // The weight is the ragdoll's share: animated 0 and ragdoll 10 at 0.25 give 2.5.
        const Vec3 position = glm::mix(animated->localPosition(), ragdoll->localPosition(), t);
        const Quat rotation = Nlerp(animated->localRotation(), ragdoll->localRotation(), t);
        ragdoll->SetLocalPosition(position);
        ragdoll->SetLocalRotation(rotation);
    }
}

}  // namespace lf
