/*
 * Drifts a held body between random goals and lets it go when the balloon bursts. Active fixes the
 * centre and the first goal, FixedUpdate walks towards the goal and draws the next, and Dead ends
 * the drift. isActive gates all three, so a burst before Active does nothing.
 */
#include "game/mobs/Balloon.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/Bone.h"
#include "game/mobs/MobParameter.h"

namespace lf {

Vec3 Balloon::DrawGoal() const {
    // An axis whose noiseKof is 0 draws 0 and stays level with the centre.
    const float a = Random::Range(-noiseKof.x, noiseKof.x);
    const float b = Random::Range(-noiseKof.y, noiseKof.y);
    const float c = Random::Range(-noiseKof.z, noiseKof.z);
    return spawnPos + Vec3(a, b, c);
}

void Balloon::Active() {
    if (isActive) return;
    // The centre must be stored before the first draw, since DrawGoal adds its offsets to
    // spawnPos.
    spawnPos = moveT ? moveT->position() : transform().position();
    nextPosition = DrawGoal();
    isActive = true;
}

void Balloon::FixedUpdate() {
    if (!isActive || !moveT) return;
    const Vec3 at = moveT->position();
    if (at != nextPosition) {
        // Speed 2 with a fixed step of 0.02 s at time scale 1 moves 0.04 units.
        const float step = speedNoise * Time::fixedDeltaTime() * Time::timeScale();
        moveT->SetPosition(math::MoveTowards(at, nextPosition, step));
    }
    // Measured after the move, so a goal reached in this step is replaced at once and the drift
    // doesn't pause.
    if (glm::distance(moveT->position(), nextPosition) < kReachedDistance) nextPosition = DrawGoal();
}

void Balloon::Dead() {
    if (!isActive) return;
    Haptics::Light();
    if (balloonGo) balloonGo->SetActive(false);
    // Body and bone are released before the listeners and the hit below, which therefore meet a
    // body already under physics.
    if (moveRb) moveRb->SetKinematic(false);
    if (moveBone) moveBone->isLock = false;
    onDead.Invoke();
    MobParameter* mob = mobParameter.get();
    AimMarker* main = mob && !mob->aimMarkers.empty() ? mob->aimMarkers[0].get() : nullptr;
    if (main) main->Damage(Vec3(0), 0);
    isActive = false;
}

void Balloon::VisitFields(FieldVisitor& v) {
    v("balloonGo", balloonGo);
    v("balloonT", balloonT);
    v("mobParameter", mobParameter);
    v("moveT", moveT);
    v("moveRb", moveRb);
    v("moveBone", moveBone);
    v("noiseKof", noiseKof);
    v("speedNoise", speedNoise);
    v("isActive", isActive);
    v("nextPosition", nextPosition);
    v("spawnPos", spawnPos);
    v("onDead", onDead);
}

void Balloon::VisitOperations(OperationVisitor& v) {
    v("Active", this, &Balloon::Active);
    v("Dead", this, &Balloon::Dead);
}

}  // namespace lf
