/*
 * Runs a timed fire: Active starts the flames and two timers, one that enables the trigger
 * collider and one that calls Deactive. While the collider is on, OnTriggerEnter looks up the hit
 * zone of what came in and SetAlight burns its mob. The aimMarkers list remembers who has been
 * burnt, and is emptied at both ends of a run so that the next one can burn them again.
 */
#include "game/mobs/SwitchFire.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/Sound.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"

namespace lf {

namespace {

// The hit zone on what entered: on the collider's object, else on its body's.
AimMarker* ZoneOf(Collider& other) {
    if (auto* zone = other.gameObject().GetComponent<AimMarker>()) return zone;
    Rigidbody* body = other.attachedRigidbody();
    return body ? body->GetComponent<AimMarker>() : nullptr;
}

}  // namespace

void SwitchFire::Active() {
    // A press while the fire burns is ignored, so it neither restarts nor lengthens the run.
    if (isActive) return;
    isActive = true;
    Haptics::Medium();
    if (buttonAnim) buttonAnim->SetTrigger("On");
    for (const auto& fire : fires) {
        if (fire) fire->Play();
    }
    // Both timers count from this call: with timeActive 3 the trigger is on from 0.5 to 3 seconds,
    // 2.5 seconds in all.
    StartRoutine(ActiveColiderTimer(kColliderDelay));
    StartRoutine(DeactiveTimer(timeActive));
    aimMarkers.clear();
}

void SwitchFire::ActiveColider() {
    if (fireCol) fireCol->SetEnabled(true);
    Sound::StartPlay(effectAs.get(), effectAc);
}

void SwitchFire::Deactive() {
    if (!isActive) return;
    isActive = false;
    if (buttonAnim) buttonAnim->SetTrigger("Off");
    for (const auto& fire : fires) {
        if (fire) fire->Stop();
    }
    if (fireCol) fireCol->SetEnabled(false);
    aimMarkers.clear();
    Sound::StopPlay(effectAs.get());
}

Routine SwitchFire::ActiveColiderTimer(float time) {
    co_await WaitSeconds{time};
    ActiveColider();
}

Routine SwitchFire::DeactiveTimer(float time) {
    co_await WaitSeconds{time};
    Deactive();
}

// One zone per enemy: the mobs' objects are told apart by name.
bool SwitchFire::IsFindAimMarker(const AimMarker& aimMarker) const {
    const MobParameter* mob = aimMarker.mobParameter.get();
    if (!mob) return false;
    for (const auto& known : aimMarkers) {
        const MobParameter* other = known ? known->mobParameter.get() : nullptr;
        // Mobs need distinct object names, since a second mob of the same name counts as already
        // burnt.
        if (other && other->gameObject().name == mob->gameObject().name) return true;
    }
    return false;
}

void SwitchFire::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Enemy")) return;
    AimMarker* zone = ZoneOf(other);
    if (!zone || !zone->mobParameter || IsFindAimMarker(*zone)) return;
    SetAlight(*zone);
}

void SwitchFire::SetAlight(AimMarker& zone) {
    // Listed before the damage, so another zone of the same mob is turned away from here on.
    aimMarkers.emplace_back(&zone);
    MobParameter& mob = *zone.mobParameter;
    // The first fire lends its colours; without it the mob keeps its material but still burns and
    // takes the hit.
    if (!fires.empty() && fires[0]) mob.SetFlameMaterial(fires[0]->colorOverLifetime, flameGradient);
    mob.SetFlameShockChange(false);
    mob.timeFlameShock = kBurnSeconds;
    zone.Damage(Vec3(0, 1, 0), kBurnDamage);
}

void SwitchFire::VisitFields(FieldVisitor& v) {
    v("witchFireGo", witchFireGo);
    v("timeActive", timeActive);
    v("buttonAnim", buttonAnim);
    v("fireCol", fireCol);
    v("fires", fires);
    v("flameGradient", flameGradient);
    v("effectAs", effectAs);
    v("effectAc", effectAc);
    v("isActive", isActive);
    v("aimMarkers", aimMarkers);
}

void SwitchFire::VisitOperations(OperationVisitor& v) {
    v("Active", this, &SwitchFire::Active);
    v("ActiveColider", this, &SwitchFire::ActiveColider);
    v("Deactive", this, &SwitchFire::Deactive);
}

}  // namespace lf
