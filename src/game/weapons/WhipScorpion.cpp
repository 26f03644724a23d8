#include "game/weapons/WhipScorpion.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/CurvedChain.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "game/player/Player.h"

namespace lf {

namespace {

// Where the chain holds a zone: its ring's place, or the zone itself.
Vec3 GripPoint(const AimMarker& zone) {
    return zone.whipCircleT ? zone.whipCircleT->position() : zone.transform().position();
}

Vec3 Unit(const Vec3& v) { return glm::length(v) > 0 ? glm::normalize(v) : Vec3(0); }

float SlowMoPace() { return GameLogic::ins ? GameLogic::ins->speedAnimSlowMo() : 1.0f; }

Player* CurrentPlayer() { return GameLogic::ins ? GameLogic::ins->player.get() : nullptr; }

// The share of a routine's course run: a course of no length is run at once.
float Share(float t, float total) { return total > 0 ? std::clamp(t / total, 0.0f, 1.0f) : 1.0f; }

}  // namespace

float WhipScorpion::Length() const { return glm::distance(RootPosition(), NextTargetPosition()) / 10; }

Vec3 WhipScorpion::RootPosition() const { return whipT ? whipT->position() : transform().position(); }

void WhipScorpion::Active() {
    if (chain) chain->Rebuild();
    Whip::Active();
}

void WhipScorpion::StartAttack(const Vec3& targetPosition, bool isTargetHit) {
    if (IsAim() || isEndAttackAnim) return;
    Whip::StartAttack(targetPosition, isTargetHit);
    StartRoutine(SetStartAttackAnim());
}

void WhipScorpion::StartAttack(AimMarker& zone, const Vec3& hitPoint) {
    if (IsAim() || isEndAttackAnim) return;
    Whip::StartAttack(zone, hitPoint);
    StartRoutine(SetStartAttackAnim());
}

// The shot: the sting is at the target at once, contact a physics step later.
Routine WhipScorpion::SetStartAttackAnim() {
    isStartAttackAnim = true;
    SetIsAim(true);
    if (whipT) whipT->SetRotation(math::LookRotation(NextTargetPosition() - whipT->position()));
    if (whipT) SetChainEnd(whipT->InverseTransformPoint(NextTargetPosition()));
    SetChainMiddle(Length() * 10 * 0.5f);
    if (midleChainT) SetStingForward(NextTargetPosition() - midleChainT->position());
    co_await WaitFixed{};
    isStartAttackAnim = false;
    SetTarget();
}

void WhipScorpion::SetTarget() {
    if (isSetTarget) return;
    isSetTarget = true;
    Sound::StopPlay(whipAs.get());
    Sound::Play(kickAs.get(), kickAc);
    if (!targetAimMarker) {
        Haptics::Light();
        if (isTarget) {
            if (GameLogic::ins) Sound::Play(GameLogic::ins->terrainAs.get(), GameLogic::ins->impactTerrainAc);
            SpawnEffect(effectHit0Go, nullptr);
        }
        return EndAttack();
    }
    if (!IsAim()) return;
    MobParameter* mob = targetAimMarker->mobParameter.get();
    if (typeAttack != TypeAttack::Drag || !mob) return Hit();
    if (mob->typeMob == TypeMarker::Switch) return PressSwitch();
    Sting(*targetAimMarker, *mob);
}

void WhipScorpion::Sting(AimMarker& zone, MobParameter& mob) {
    Ref<AimMarker> held = &zone;
    mob.SetRagdoll(true);
    if (zone.objectRb) zone.objectRb->SetFreezeRotation(true);
    isLock = false;
    if (mob.typeMob == TypeMarker::Enemy && !mob.isBallon) {
        zone.Damage(Vec3(0), static_cast<float>(mob.live()) * 2);
    } else {
        Haptics::Light();
    }
    // A kill can take the zone's object with it: then there is nothing to reel.
    if (!isZoneThere(held)) return EndAttack();
    Player* player = CurrentPlayer();
    if (player && player->aimMobParameter) player->aimMobParameter->TakeOffShield();
    // Armour and carried objects come off at the sting, not by a drag's angle.
    if (zone.isArmor) TakeOffArmor();
    if (targetAimMarker && targetAimMarker->isDOObject) TakeOffDOObject();
    AimMarker* gripped = targetAimMarker.get();
    MobParameter* grippedMob = gripped ? gripped->mobParameter.get() : nullptr;
    if (!gripped || !grippedMob) return EndAttack();
    if (!grippedMob->isBallon) {
        StartRoutine(SetDragAnim());
        return;
    }
    gripped->Damage(HitDirection(), StrikeDamage());
    SpawnEffect(effectHit0Go, gripped);
    EndAttack();
}

// The reel: the sting comes back to a unit in front of the root carrying
// the body, in Length() x timeAnimKof seconds of real time.
Routine WhipScorpion::SetDragAnim() {
    isDragAnim = true;
    float t = 0;
    const float total = Length() * timeAnimKof;
    const Vec3 p0 = endChainT ? endChainT->localPosition() : Vec3(0);
    const Vec3 f0 = endChainT ? endChainT->forward() : math::kForward;
    isSetDrag = true;
    Sound::Play(whipAs.get(), whoostAc);
    while (isSetDrag && t <= total) {
        t += Time::fixedDeltaTime() * SlowMoPace();
        const float c = Share(t, total);
        SetChainEnd({p0.x * (1 - c), p0.y * (1 - c), p0.z + (1 - p0.z) * c});
        const float half = Length() * 10 * 0.5f;
        SetChainMiddle(half + (0.025f - half) * c);
        if (midleChainT) SetStingForward(f0 + ((currentTargetPosition - midleChainT->position()) - f0) * c);
        Carry();
        co_await WaitFixed{};
    }
    if (isSetDrag) {
        SetChainEnd({0, 0, 1});
        SetChainMiddle(0.025f);
        if (midleChainT) SetStingForward(currentTargetPosition - midleChainT->position());
        Carry();
        if (Player* player = CurrentPlayer()) player->ResetBufTarget();
    }
    Sound::StopPlay(whipAs.get());
    // A release mid-reel has started the retraction, which clears the hold
    // pose when it ends; once it has, the pose must not come back.
    if (isSetDrag || isEndAttackAnim) SetIsDrag(true);
    isDragAnim = false;
}

void WhipScorpion::Carry() {
    if (!endChainT) return;
    SetNextTargetPosition(endChainT->position());
    currentTargetPosition = endChainT->position();
    AimMarker* zone = targetAimMarker.get();
    if (zone && zone->objectT) zone->objectT->SetPosition(currentTargetPosition + offsetTargetPosition);
}

void WhipScorpion::EndAttack() {
    if (!IsAim() || isEndAttackAnim) return;
    isEndAttack = true;
    if (!isSetTarget) return;
    ReleaseTarget();
    isSetDrag = false;
    StartRoutine(SetEndAttackAnim(IsDrag()));
    targetAimMarker = nullptr;
    isEndAttack = false;
}

// The retraction: a body dragged to the end is thrown, then the sting comes
// back to the root in half the reel's time for the reach at release.
Routine WhipScorpion::SetEndAttackAnim(bool isForce) {
    isEndAttackAnim = true;
    Sound::StopPlay(whipAs.get());
    AimMarker* zone = targetAimMarker.get();
    MobParameter* mob = zone ? zone->mobParameter.get() : nullptr;
    if (mob && isForce) {
        const bool isThrown = mob->typeMob == TypeMarker::Enemy ||
                              (mob->typeMob == TypeMarker::DynamicObject && mob->typeDO != TypeDO::Bullet);
        if (isThrown) zone->Damage(Unit(currentTargetPosition - RootPosition()) * forceKof + damageDirection, 0);
        Sound::Play(kickAs.get(), endKickAc);
    }
    Sound::Play(whipAs.get(), whoostAc);
    float t = 0;
    const float total = Length() * timeAnimKof * 0.5f;
    const Vec3 p0 = endChainT ? endChainT->localPosition() : Vec3(0);
    const Vec3 f0 = endChainT ? endChainT->forward() : math::kForward;
    while (t <= total) {
        t += Time::fixedDeltaTime() * SlowMoPace();
        const float c = Share(t, total);
        SetChainEnd(p0 * (1 - c));
        SetChainMiddle(0);
        if (whipT) SetStingForward(f0 + (whipT->forward() - f0) * c);
        co_await WaitFixed{};
    }
    SetChainEnd(Vec3(0));
    SetChainMiddle(0);
    if (whipT) SetStingForward(whipT->forward());
    Sound::StopPlay(whipAs.get());
    SetIsAim(false);
    SetIsDrag(false);
    isEndAttackAnim = false;
}

void WhipScorpion::OnStepEnd() {
    if (chain) chain->Refresh();
}

// The held body follows the finger as the base whip's does; the sting stays
// on it and the chain's middle halfway to the finger's target.
void WhipScorpion::Pull(float dt) {
    AimMarker& zone = *targetAimMarker;
    const Vec3 grip = GripPoint(zone);
    angleTarget_ = math::Angle(grip - whipT->position(), whipT->forward());
    if (angleTarget_ > 0) {
        currentTargetPosition += (NextTargetPosition() - currentTargetPosition) * dt * targetSpeed * Time::timeScale();
        if (pointT) pointT->SetPosition(NextTargetPosition());
    }
    const Vec3 d = currentTargetPosition + offsetTargetPosition - grip;
    const float length = glm::length(d);
    if (length > 0 && zone.objectRb) zone.objectRb->SetVelocity(d * length * targetVelocity);
    SetChainEnd(whipT->InverseTransformPoint(GripPoint(zone)));
    SetChainMiddle(Length() * 10 * 0.5f);
}

void WhipScorpion::SetChainEnd(const Vec3& localPosition) {
    if (endChainT) endChainT->SetLocalPosition(localPosition);
}

void WhipScorpion::SetChainMiddle(float localZ) {
    if (!midleChainT) return;
    const Vec3 p = midleChainT->localPosition();
    midleChainT->SetLocalPosition({p.x, p.y, localZ});
}

void WhipScorpion::SetStingForward(const Vec3& forward) {
    if (endChainT && glm::length(forward) > 0) endChainT->SetForward(forward);
}

void WhipScorpion::VisitEffectFields(FieldVisitor& v) {
    v("endChainT", endChainT);
    v("midleChainT", midleChainT);
    v("chain", chain);
    v("kickAs", kickAs);
    v("endKickAc", endKickAc);
}

void WhipScorpion::VisitStateFields(FieldVisitor& v) {
    v("timeAnimKof", timeAnimKof);
    v("isStartAttackAnim", isStartAttackAnim);
    v("isSetDrag", isSetDrag);
    v("isDragAnim", isDragAnim);
    v("forceKof", forceKof);
    v("isEndAttackAnim", isEndAttackAnim);
}

}  // namespace lf
