/*
 * Carries a strike from launch to release and moves the whip on physics steps. StartAttack stores
 * the target and begins the swing, SetTarget handles the contact once per strike, and EndAttack
 * lets go. Alongside them the Live routine turns the root, moves it and, during a drag, pulls the
 * held zone. The two sides meet in targetAimMarker, isLock and angleTarget_: a grip clears isLock
 * so the step may pull, and the pull measures the angle that tears off armour. An EndAttack that
 * comes before contact is only remembered, and SetTarget completes it.
 */
#include "game/weapons/Whip.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "game/collection/GemManager.h"
#include "game/collection/MissionManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "game/player/Player.h"

namespace lf {

namespace {

// Where the whip holds a zone: its ring, or the zone itself without one.
Vec3 GripPoint(const AimMarker& zone) {
    return zone.whipCircleT ? zone.whipCircleT->position() : zone.transform().position();
}

// A zero vector has no direction and normalizing it would divide by zero, so it stays zero.
Vec3 Unit(const Vec3& v) { return glm::length(v) > 0 ? glm::normalize(v) : Vec3(0); }

}  // namespace

// The result is not clamped: a distance of 5.659415 gives (5.659415 - 1.403825) / 8.51118 = 0.5, a
// target nearer than kReachMin gives a negative value and a far one more than 1.
float Whip::Length() const {
    const Transform& bone0 = whipBone0T ? *whipBone0T : transform();
    return (glm::distance(bone0.position(), NextTargetPosition()) - kReachMin) / kReachSpan;
}

// Clamping keeps the result between the two limits: with 2 and 4, a Length() of 0.5 gives 3 and
// one of 1.7 gives 4.
float Whip::targetKof() const { return targetKofMin + (targetKofMax - targetKofMin) * std::clamp(Length(), 0.0f, 1.0f); }

void Whip::Active() {
    Log::Info("weapon equipped: {}", gameObject().name);
    if (whipStartDirT) aimDirection = whipStartDirT->rotation();
    StartRoutine(Live());
}

void Whip::StartAttack(const Vec3& targetPosition, bool isTargetHit) {
    if (IsAim()) return;
    isTarget = isTargetHit;
    Sound::Play(whipAs.get(), whoostAc);
    // Without a zone this holds a world position. The other overload stores an offset from the
    // grip point, and SpawnEffect adds the grip only when it is given a zone.
    offsethitPoint = targetPosition;
    SetNextTargetPosition(targetPosition);
    if (pointT) pointT->SetPosition(targetPosition);
    BeginSwing();
}

void Whip::StartAttack(AimMarker& zone, const Vec3& hitPoint) {
    if (IsAim()) return;
    isTarget = true;
    Sound::Play(whipAs.get(), whoostAc);
    const Player* player = GameLogic::ins ? GameLogic::ins->player.get() : nullptr;
    const bool isShield = player && player->aimMobParameter && player->aimMobParameter->IsShield();
    // An offset lets the effect follow a zone that moves before contact: a hit at x = 5 on a grip
    // at x = 4 keeps 1, and if the grip is at 6 by then the effect appears at 7. Against a shield
    // the effect sits on the grip point itself.
    offsethitPoint = isShield ? Vec3(0) : hitPoint - GripPoint(zone);
    targetAimMarker = &zone;
    const Vec3 grip = GripPoint(zone);
    SetNextTargetPosition(grip);
    currentTargetPosition = grip;
    offsetTargetPosition = Vec3(0);
    if (pointT) pointT->SetPosition(grip);
    if (MobParameter* mob = zone.mobParameter.get()) {
        mob->camTargetT = zone.whipCircleT ? zone.whipCircleT : Ref<Transform>(&zone.transform());
        mob->isAim = true;
        OnStrikeAtZone(*mob);
    }
    BeginSwing();
}

// Clearing isSetTarget lets SetTarget act again for this strike, and clearing isEndAttack drops a
// release remembered from before it.
void Whip::BeginSwing() {
    SetAnimBool("isAtack1", true);
    velocity = Vec3(0);
    SetAnimFloat("DirectionX", 0);
    SetAnimFloat("DirectionY", 0);
    isEndAttack = false;
    isSetTarget = false;
}

void Whip::SetTarget() {
    if (isSetTarget) return;
    // This must be set before the branches below, because EndAttack releases the target only once
    // contact has happened.
    isSetTarget = true;
    // A kind whose isContactSound() is false is silent here only on a hit zone; a strike on a bare
    // point still sounds.
    if (typeAttack == TypeAttack::Attack && isTarget && (isContactSound() || !targetAimMarker)) {
        Sound::Play(whipAs.get(), kickAc);
    }
    if (targetAimMarker) {
        if (!IsAim()) return;
        MobParameter* mob = targetAimMarker->mobParameter.get();
        // A drag let go before contact arrives with isEndAttack set and falls through to Hit(), as
        // does a drag on a zone without a mob.
        if (typeAttack == TypeAttack::Drag && !isEndAttack && mob) {
            if (mob->typeMob == TypeMarker::Switch) return PressSwitch();
            return Grip();
        }
        return Hit();
    }
    Haptics::Light();
    if (isTarget) {
        if (GameLogic::ins) Sound::Play(GameLogic::ins->terrainAs.get(), GameLogic::ins->impactTerrainAc);
        SpawnEffect(effectHit0Go, nullptr);
    }
    EndAttack();
}

// Needs a held zone with a mob, which SetTarget has checked. Clearing isLock lets StepLive pull,
// and the two take-off flags arm CheckTakeOff for this grip.
void Whip::Grip() {
    AimMarker& zone = *targetAimMarker;
    MobParameter& mob = *zone.mobParameter;
    Haptics::Light();
    if (zone.whipCircleGo) zone.whipCircleGo->SetActive(true);
    mob.SetRagdoll(true);
    if (zone.objectRb) zone.objectRb->SetFreezeRotation(true);
    isLock = false;
    OnGrip(zone, mob);
    if (zone.isArmor) isTakeOffArmor = true;
    if (zone.isDOObject) isTakeOffDOObject = true;
}

void Whip::PressSwitch() {
    AimMarker& zone = *targetAimMarker;
    Haptics::Medium();
    // The lock keeps StepLive from pulling the switch; EndAttack clears it again. EndAttack also
    // drops targetAimMarker, so it comes last.
    isLock = true;
    zone.Damage(Vec3(0), 0);
    SpawnEffect(effectHit0Go, &zone);
    Log::Info("switch pressed: {}", zone.gameObject().name);
    EndAttack();
}

// A single strike (or a drag let go before contact) deals its damage; a kill
// through a slow-motion zone is a headshot.
void Whip::Hit() {
    // The zone is held in its own Ref because EndAttack clears targetAimMarker, and it is tested
    // again after the damage, which may destroy it.
    Ref<AimMarker> zone = targetAimMarker;
    MobParameter* mob = zone->mobParameter.get();
    // Read before the damage, so that a kill by this strike can be told from a blow to a mob
    // already dead.
    const bool wasAlive = mob && mob->isLive();
    if (mob) OnHitBeforeDamage(*mob);
    zone->Damage(HitDirection(), StrikeDamage());
    if (mob && isZoneThere(zone)) OnHitAfterDamage(*zone, *mob);
    FinishHit(zone, mob, wasAlive);
}

// wasAlive is true only when there is a mob, so it also guards the use of mob here. A zone that is
// gone gets no effect, since its grip point can no longer be read.
void Whip::FinishHit(Ref<AimMarker> zone, MobParameter* mob, bool wasAlive) {
    const bool isThere = isZoneThere(zone);
    if (wasAlive && isThere && mob->typeMob == TypeMarker::Enemy) {
        if (zone->isSlowMoDead && !mob->isLive()) return Headshot(*zone);
        Haptics::Light();
    } else {
        Haptics::Light();
        if (!isThere) return EndAttack();
    }
    SpawnEffect(effectHit0Go, zone.get());
    EndAttack();
}

void Whip::Headshot(AimMarker& zone) {
    Haptics::Medium();
    if (GameLogic::ins) GameLogic::ins->StartSlowMotion();
    SpawnEffect(effectHit1Go, &zone);
    if (GameLogic::ins && GameLogic::ins->missionManager) GameLogic::ins->missionManager->AddHeadshot();
    EndAttack();
}

// The result is not normalized, so it grows with distance. From a root at (0, 1, 0) to a target at
// (0, 1, 4) with damageDirection (0, 2, 0), a share of 1 gives (0, 2, 4) and 0.5 gives (0, 1, 4).
Vec3 Whip::HitDirection(float liftShare) const {
    const Vec3 from = whipT ? whipT->position() : transform().position();
    return currentTargetPosition - from + damageDirection * liftShare;
}

// The boost is a fraction added to one: a damage of 20 with a boost of 0.25 gives 25.
float Whip::StrikeDamage() const { return static_cast<float>(damage) * (1 + GemManager::SelectedBoost().attackDamage); }

// A zone can still be referenced while it or its object is being destroyed, so a non-null Ref
// alone is not enough.
bool Whip::isZoneThere(const Ref<AimMarker>& zone) const {
    return zone && !zone->isDestroying() && !zone->gameObject().isDestroying();
}

void Whip::SpawnEffect(const Asset<Template>& effect, const AimMarker* zone) {
    SpawnEffectAt(effect, zone ? GripPoint(*zone) + offsethitPoint : offsethitPoint);
}

void Whip::SpawnEffectAt(const Asset<Template>& effect, const Vec3& position) {
    if (!effect) return;
    Transform* parent = GameLogic::ins ? GameLogic::ins->effectHitParentT.get() : nullptr;
    GameObject& copy = Instantiate(*effect, parent);
    currentEffectHitGo = &copy;
    // The copy is placed before it is switched on, so a copy of an inactive template starts at the
    // hit point.
    copy.transform().SetPosition(position);
    copy.SetActive(true);
}

// Before contact this only leaves isEndAttack set, and the swing goes on until SetTarget ends it.
// After contact, ReleaseTarget runs while targetAimMarker still names the zone, and only then are
// the zone and flags cleared.
void Whip::EndAttack() {
    isEndAttack = true;
    if (!isSetTarget) return;
    ReleaseTarget();
    targetAimMarker = nullptr;
    isEndAttack = false;
    isLock = false;
    SetAnimBool("isAtack1", false);
}

void Whip::TakeOffArmor() {
    AimMarker* zone = targetAimMarker.get();
    if (!zone || !zone->isArmor) return;
    zone->TakeOffArmor();
    MobParameter* mob = zone->mobParameter.get();
    if (!mob) return;
    if (isRingShown() && mob->typeMob != TypeMarker::Switch && zone->whipCircleGo) zone->whipCircleGo->SetActive(false);
    if (mob->isLive()) Haptics::Light();
    // The grip moves to the mob's first marker. With no such marker it stays on the zone that lost
    // its armour.
    AimMarker* main = mob->aimMarkers.empty() ? nullptr : mob->aimMarkers.front().get();
    if (!main) return;
    // The part the armour came off is no longer held: it turns freely again.
    if (main != zone && zone->objectRb) zone->objectRb->SetFreezeRotation(false);
    targetAimMarker = main;
    if (isRingShown() && main->whipCircleGo) main->whipCircleGo->SetActive(true);
    HoldZone(*main);
}

// Unlike TakeOffArmor this keeps the same zone, so HoldZone only sets its held state again.
void Whip::TakeOffDOObject() {
    AimMarker* zone = targetAimMarker.get();
    if (!zone || !zone->isDOObject) return;
    zone->TakeOffDOObject();
    MobParameter* mob = zone->mobParameter.get();
    if (!mob) return;
    if (mob->isLive()) Haptics::Light();
    HoldZone(*zone);
}

// Needs a zone with a mobParameter. It does not set targetAimMarker or show the ring; callers do
// that first.
void Whip::HoldZone(AimMarker& zone) {
    MobParameter& mob = *zone.mobParameter;
    mob.isAim = true;
    mob.SetRagdoll(true);
    if (zone.objectRb) zone.objectRb->SetFreezeRotation(true);
    isLock = false;
}

// Clearing isLive ends the loop at its next check, after the current wait.
Routine Whip::Live() {
    isLive = true;
    while (isLive) {
        const float s = GameLogic::ins ? GameLogic::ins->speedAnimSlowMo() : 1.0f;
        StepLive(Time::fixedDeltaTime(), s);
        co_await WaitFixed{};
    }
}

void Whip::StepLive(float dt, float s) {
    if (!whipT) return;
    Turn(dt, s);
    Reach(dt, s);
    if (targetAimMarker && IsDrag() && !isLock) {
        Pull(dt);
    } else {
        // With no drag the angle returns to zero, so Turn falls back to its plain speed and no old
        // angle reaches the take-off test.
        angleTarget_ = 0;
    }
    // The selected gem's speed plays the strike faster, so the next one
    // may begin sooner.
    if (whipAnim) whipAnim->speed = AnimatorSpeed(s) * (1 + GemManager::SelectedBoost().speedAttack);
    OnStepEnd();
}

void Whip::Turn(float dt, float s) {
    if (IsAim()) {
        aimDirection = math::LookRotation(NextTargetPosition() - whipT->position());
    } else if (whipStartDirT) {
        aimDirection = whipStartDirT->rotation();
    }
    const float a = math::Angle(whipT->rotation(), aimDirection);
    // This stands ahead of the early return so that armour can come off even when the whip already
    // points at its target.
    if (isTakeOffFirst() && targetAimMarker) CheckTakeOff();
    if (a <= 0) return;
    // The step is a share of the remaining angle, raised by the drag angle. With 40 left,
    // rotationSpeed 5, dt 0.02 and s 1 it is 4; a drag angle of 9 makes it ten times that, the
    // full 40.
    const float step = a * (rotationSpeed * dt * s) * (angleTarget_ + 1);
    whipT->SetRotation(math::RotateTowards(whipT->rotation(), aimDirection, step));
    SetAnimFloat("Length", LengthParameter());
}

void Whip::Reach(float dt, float s) {
    if (IsAim() && forearmT) {
        // The root aims for a point 0.25 from the forearm toward the target, then covers a share
        // of the gap each step: with dt 0.02, s 1 and whipMoveSpeed 10, a fifth of it.
        nextWhipPosition = forearmT->position() + 0.25f * Unit(NextTargetPosition() - forearmT->position());
    } else if (whipPositionT) {
        nextWhipPosition = whipPositionT->position();
    } else {
        return;
    }
    const Vec3 at = whipT->position();
    if (glm::distance(nextWhipPosition, at) > 0) whipT->SetPosition(at + (nextWhipPosition - at) * dt * s * whipMoveSpeed);
}

void Whip::Pull(float dt) {
    angleTarget_ = math::Angle(GripPoint(*targetAimMarker) - whipT->position(), whipT->forward());
    OnPullBeforeTakeOff();
    // The hook may change or drop the held zone, and the take-off test may move the grip, so the
    // zone and its grip point are read only after both.
    if (!targetAimMarker) return;
    if (!isTakeOffFirst()) CheckTakeOff();
    AimMarker& zone = *targetAimMarker;
    const Vec3 grip = GripPoint(zone);
    if (angleTarget_ > 0) {
        currentTargetPosition += (NextTargetPosition() - currentTargetPosition) * dt * targetSpeed * Time::timeScale();
        const Player* player = GameLogic::ins ? GameLogic::ins->player.get() : nullptr;
        Vec3 v = Unit(NextTargetPosition() - grip);
        // The direction is turned into the camera's space so that the animator's X and Y match the
        // player's view. Its strength rises with the drag angle up to 45 degrees: 22.5 gives 0.5
        // and 90 gives 1.
        if (player && player->playerCameraT) v = player->playerCameraT->InverseTransformDirection(v);
        const float k = std::clamp(angleTarget_, 0.0f, 45.0f) / 45.0f;
        velocity = v * k;
        SetAnimFloat("DirectionX", velocity.x);
        SetAnimFloat("DirectionY", velocity.y);
        if (pointT) pointT->SetPosition(NextTargetPosition());
    }
    const Vec3 d = currentTargetPosition + offsetTargetPosition - grip;
    const float length = glm::length(d);
    // Multiplying by the length again makes the speed grow with the square of the gap: 2 away
    // gives 4 times targetVelocity, 0.5 away only a quarter of it.
    if (length > 0 && zone.objectRb) zone.objectRb->SetVelocity(d * length * targetVelocity);
}

// Armour, then a carried object, come off once the drag pulls wide enough;
// each is tried with the zone as the one before left it.
void Whip::CheckTakeOff() {
    // Callers make sure a zone is held. The angle must exceed the limit, not just equal it, and
    // each flag is cleared after use so the test passes once per grip.
    AimMarker* zone = targetAimMarker.get();
    if (isTakeOffArmor && zone->isArmor && angleTarget_ > zone->takeOffArmorActiveAngle) {
        TakeOffArmor();
        isTakeOffArmor = false;
    }
    zone = targetAimMarker.get();
    if (isTakeOffDOObject && zone->isDOObject && angleTarget_ > zone->takeOffDOObjectActiveAngle) {
        TakeOffDOObject();
        isTakeOffDOObject = false;
    }
}

void Whip::SetAnimBool(const char* name, bool value) {
    if (whipAnim) whipAnim->SetBool(name, value);
}

void Whip::SetAnimFloat(const char* name, float value) {
    if (whipAnim) whipAnim->SetFloat(name, value);
}

void Whip::VisitFields(FieldVisitor& v) {
    Weapon::VisitFields(v);
    v("whipT", whipT);
    v("whipAnim", whipAnim);
    v("whipStartDirT", whipStartDirT);
    v("rotationSpeed", rotationSpeed);
    v("aimDirection", aimDirection);
    v("velocity", velocity);
    v("targetVelocity", targetVelocity);
    v("targetSpeed", targetSpeed);
    v("targetKofMin", targetKofMin);
    v("targetKofMax", targetKofMax);
    v("whipMoveSpeed", whipMoveSpeed);
    v("forearmT", forearmT);
    v("whipPositionT", whipPositionT);
    v("nextWhipPosition", nextWhipPosition);
    v("damage", damage);
    // Tested after the visit, so that a value the visitor has just written is the one judged. Zero
    // is accepted.
    if (damage < 0) v.Reject("damage", "cannot be negative: a hit would give life");
    v("damageDirection", damageDirection);
    v("effectHit0Go", effectHit0Go);
    v("effectHit1Go", effectHit1Go);
    VisitEffectFields(v);
    v("whipBone0T", whipBone0T);
    v("isTarget", isTarget);
    v("isEndAttack", isEndAttack);
    v("offsethitPoint", offsethitPoint);
    v("isSetTarget", isSetTarget);
    v("currentEffectHitGo", currentEffectHitGo);
    VisitStateFields(v);
    v("isTakeOffArmor", isTakeOffArmor);
    v("isTakeOffDOObject", isTakeOffDOObject);
    v("offsetTargetPosition", offsetTargetPosition);
    v("endWhipT", endWhipT);
    v("pointT", pointT);
    v("isLive", isLive);
}

// SetTarget is virtual, so calling it through this entry reaches a derived kind's override.
void Whip::VisitOperations(OperationVisitor& v) {
    Weapon::VisitOperations(v);
    v("SetTarget", this, &Whip::SetTarget);
    v("EndAttack", this, &Whip::EndAttack);
    v("TakeOffArmor", this, &Whip::TakeOffArmor);
    v("TakeOffDOObject", this, &Whip::TakeOffDOObject);
}

}  // namespace lf
