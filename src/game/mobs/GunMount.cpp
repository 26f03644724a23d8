/*
 * Turns the gun's head each frame by a limited step towards the gun's current target.
 */
#include "game/mobs/GunMount.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/mobs/RocketGun.h"

namespace lf {

void GunMount::Update() {
    RocketGun* gun = rocketGun.get();
    Transform* head = headT.get();
    if (!gun || !head || !gun->IsActive() || !gun->isCounting()) return;
    const Transform* target = gun->Target();
    if (!target) return;
    const Vec3 way = target->position() - head->position();
    // Normalising a near-zero vector would give no usable direction.
    if (glm::length(way) < 1e-4f) return;
    const Quat aim = math::LookRotation(glm::normalize(way));
    // Frame time caps the step: at 180 degrees per second, a 0.02 s frame turns at most 3.6
    // degrees.
    head->SetRotation(math::RotateTowards(head->rotation(), aim, speedRotate * Time::deltaTime()));
}

void GunMount::VisitFields(FieldVisitor& v) {
    v("rocketGun", rocketGun);
    v("headT", headT);
    v("speedRotate", speedRotate);
}

}  // namespace lf
