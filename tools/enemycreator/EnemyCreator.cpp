/*
 * Links up the parts of an assembled enemy through lists that a caller fills in first, and passes
 * over null entries. SetBone and SetAimMarker fill in the references between ragdoll, skeleton,
 * zones and mob. The two Destroy commands remove the rings and effects that the zones point at.
 * SetParticle takes the ring positions as they stand when it runs, so SetWhipCircle belongs before
 * it.
 */
#include "tools/enemycreator/EnemyCreator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/Bone.h"
#include "game/mobs/MobParameter.h"

namespace lf {

void EnemyCreator::SetBone() {
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone* b = bones[i].get();
        if (!b) continue;
        // A bone beyond the end of mecanimTs gets an empty reference, which also clears any
        // earlier pairing.
        b->boneMecanimT = i < mecanimTs.size() ? mecanimTs[i] : Ref<Transform>();
        b->boneRagdollT = &b->transform();
        b->boneRagdollRb = b->gameObject().GetComponent<Rigidbody>();
    }
}

void EnemyCreator::SetAimMarker() {
    for (auto& ref : aimMarkers) {
        AimMarker* z = ref.get();
        if (!z) continue;
        z->bone = z->gameObject().GetComponent<Bone>();
        z->objectT = &z->transform();
        z->objectRb = z->gameObject().GetComponent<Rigidbody>();
        z->mobParameter = mobParameter;
        // A body of mass 5 against an enemyMass of 20 gives 0.25. Without a body or a positive
        // enemyMass the zone keeps the factor it had, which also avoids dividing by zero.
        if (z->objectRb && enemyMass > 0) z->damageKof = z->objectRb->mass() / enemyMass;
    }
}

void EnemyCreator::DestroyWhip() {
    for (auto& ref : aimMarkers) {
        if (AimMarker* z = ref.get(); z && z->whipCircleGo) gameObject().scene().DestroyImmediate(*z->whipCircleGo);
    }
}

void EnemyCreator::DestroyParicle() {
    for (auto& ref : aimMarkers) {
        AimMarker* z = ref.get();
        if (!z) continue;
        // The whole object that holds the particle system goes, not just the component.
        if (z->effectKickPs) gameObject().scene().DestroyImmediate(z->effectKickPs->gameObject());
        if (z->effectBloodPs) gameObject().scene().DestroyImmediate(z->effectBloodPs->gameObject());
    }
}

void EnemyCreator::SetParticle() {
    for (auto& ref : aimMarkers) {
        AimMarker* z = ref.get();
        if (!z || !z->whipCircleGo) continue;
        z->whipCircleT = &z->whipCircleGo->transform();
        // Both effects get the ring's world position, so they land on it whatever their own
        // parents are.
        const Vec3 at = z->whipCircleT->position();
        if (z->effectKickPs) z->effectKickPs->transform().SetPosition(at);
        if (z->effectBloodPs) z->effectBloodPs->transform().SetPosition(at);
    }
}

void EnemyCreator::SetWhipCircle() {
    // Only zones present in both lists are matched, so an empty aimMarkers2 leaves all the rings
    // as they are.
    for (size_t i = 0; i < aimMarkers.size() && i < aimMarkers2.size(); ++i) {
        AimMarker* z = aimMarkers[i].get();
        AimMarker* other = aimMarkers2[i].get();
        if (!z || !other || !z->whipCircleGo || !other->whipCircleGo) continue;
        Transform& mine = z->whipCircleGo->transform();
        const Transform& theirs = other->whipCircleGo->transform();
        mine.SetLocalPosition(theirs.localPosition());
        mine.SetLocalScale(theirs.localScale());
        mine.SetRotation(theirs.rotation());
    }
}

void EnemyCreator::VisitFields(FieldVisitor& v) {
    v("bones", bones);
    v("mecanimTs", mecanimTs);
    v("aimMarkers", aimMarkers);
    v("mobParameter", mobParameter);
    v("whipCaptureGo", whipCaptureGo);
    v("particleKickGo", particleKickGo);
    v("particleBloodGo", particleBloodGo);
    v("enemyMass", enemyMass);
    v("aimMarkers2", aimMarkers2);
}

void EnemyCreator::VisitOperations(OperationVisitor& v) {
    v("SetBone", this, &EnemyCreator::SetBone);
    v("SetAimMarker", this, &EnemyCreator::SetAimMarker);
    v("DestroyWhip", this, &EnemyCreator::DestroyWhip);
    v("DestroyParicle", this, &EnemyCreator::DestroyParicle);
    v("SetParticle", this, &EnemyCreator::SetParticle);
    v("SetWhipCircle", this, &EnemyCreator::SetWhipCircle);
}

}  // namespace lf
