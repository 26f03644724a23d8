/*
 * Swaps an intact object for its broken pieces. Dead hides the live form, ShowPieces brings the
 * broken one to its pose, and ThrowPieces then pushes each zone's body outward, so the directions
 * are measured where the break happened. Shocks, effect and sound follow, each skipped when its
 * reference is empty.
 */
#include "game/mobs/DOManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/Sound.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/BrokenPieces.h"
#include "game/mobs/MobParameter.h"

namespace lf {

namespace {

// A vector too short to have a direction gives zero, so a zone at the very centre is pushed by
// directionForce alone.
Vec3 SafeNormalize(const Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec3(0);
}

}  // namespace

void DOManager::Dead() {
    if (objectLiveGo) objectLiveGo->SetActive(false);
    ShowPieces();
    ThrowPieces();
    if (objectMobParameter) BrokenPieces::PassShocks(*objectMobParameter, objectDeadMobParameters);
    if (effect) effect->Play();
    if (doSoundAs) Sound::Play(doSoundAs.get(), doSoundAc);
}

void DOManager::ShowPieces() {
    const Transform* live = objectLiveT.get();
    if (objectDeadParentT) {
        objectDeadParentT->SetParent(BrokenPieces::LooseParent());
        // Set after the reparenting, so the pieces end at the live form's world pose.
        if (live) objectDeadParentT->SetPositionAndRotation(live->position(), live->rotation());
    }
    if (effectParentT && live) effectParentT->SetPosition(live->position());
    if (objectDeadParentGo) objectDeadParentGo->SetActive(true);
}

void DOManager::ThrowPieces() {
    const Vec3 centre = objectLiveT ? objectLiveT->position() : transform().position();
    for (const auto& piece : objectDeadMobParameters) {
        if (!piece) continue;
        for (const auto& zone : piece->aimMarkers) {
            if (!zone || !zone->objectRb) continue;
            const Vec3 at = zone->objectT ? zone->objectT->position() : zone->transform().position();
            // A kinematic body ignores forces, so this comes first. Distance does not count: a
            // zone 2 units along x, with directionForce (0, 1, 0) and damageForce 3, gets (1, 1,
            // 0) * 10 * 3 = (30, 30, 0).
            zone->objectRb->SetKinematic(false);
            zone->objectRb->AddForce((SafeNormalize(at - centre) + directionForce) * 10.0f * piece->damageForce);
        }
    }
}

void DOManager::VisitFields(FieldVisitor& v) {
    v("objectLiveT", objectLiveT);
    v("objectLiveGo", objectLiveGo);
    v("objectDeadParentT", objectDeadParentT);
    v("objectDeadParentGo", objectDeadParentGo);
    v("effectParentT", effectParentT);
    v("effect", effect);
    v("doSoundAs", doSoundAs);
    v("doSoundAc", doSoundAc);
    v("objectMobParameter", objectMobParameter);
    v("objectDeadMobParameters", objectDeadMobParameters);
    v("directionForce", directionForce);
}

}  // namespace lf
