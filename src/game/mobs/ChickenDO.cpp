/*
 * Keeps a chicken's animator in step with whether it is held or off the ground. Update combines
 * the whip's drag with the ground ray, and Air stores the result and passes its opposite to the
 * animator.
 */
#include "game/mobs/ChickenDO.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"

namespace lf {

void ChickenDO::Update() {
    const bool isDrag = mobParameter && mobParameter->isDrag();
    // The ray is cast only if the drag doesn't settle it. A held chicken that is already up and
    // touches ground meets neither test and stays in the air state.
    if ((isDrag && !isAir) || IsAir()) {
        Air(true);
        return;
    }
    if ((!isDrag && isAir) || IsAir()) Air(false);
}

void ChickenDO::Air(bool value) {
    isAir = value;
    if (chickenAnim) chickenAnim->SetBool("to_landing", !value);
}

bool ChickenDO::IsAir() const {
    const Transform& t = chickenT ? *chickenT : transform();
    RaycastHit hit;
    // The ray starts 0.1 above the chicken and is 0.2 long, so ground up to 0.1 below its position
    // counts; starting higher keeps the origin out of ground at foot level.
    return !Physics::Raycast(t.position() + Vec3(0, kRayLift, 0), Vec3(0, -1, 0), hit, kRayLength,
                             static_cast<uint32_t>(layerMask));
}

void ChickenDO::FrezeRotation(bool value) {
    MobParameter* mob = mobParameter.get();
    AimMarker* main = mob && !mob->aimMarkers.empty() ? mob->aimMarkers[0].get() : nullptr;
    if (main && main->objectRb) main->objectRb->SetFreezeRotation(value);
}

void ChickenDO::VisitFields(FieldVisitor& v) {
    v("chickenT", chickenT);
    v("mobParameter", mobParameter);
    v("chickenAnim", chickenAnim);
    v("isAir", isAir);
    v("layerMask", layerMask);
}

void ChickenDO::VisitOperations(OperationVisitor& v) {
    v("Air", this, &ChickenDO::Air);
    v("FrezeRotation", this, &ChickenDO::FrezeRotation);
}

}  // namespace lf
