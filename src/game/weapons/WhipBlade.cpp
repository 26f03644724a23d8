/*
 * Adds cutting to the base whip in two ways. A single strike cuts inside Hit, which replaces the
 * base version whole, while a drag arms isBlade on the grip and cuts from the pull once the angle
 * is wide enough. After a drag cut the grip passes to the severed part and the drag continues.
 */
#include "game/weapons/WhipBlade.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"

namespace lf {

void WhipBlade::OnGrip(AimMarker&, MobParameter&) { isBlade = true; }

// This runs before the armour test of the same step. Clearing isBlade afterwards allows one
// attempt per grip, even if Blade() finds nothing to cut.
void WhipBlade::OnPullBeforeTakeOff() {
    if (!isBlade || angleTarget() <= bladeActiveKof) return;
    Blade();
    isBlade = false;
}

// A hit cuts as it strikes: a cuttable zone takes the cut's damage and is
// severed; a slow-motion zone makes it a headshot whether or not it killed.
void WhipBlade::Hit() {
    Ref<AimMarker> zone = targetAimMarker;
    MobParameter* mob = zone->mobParameter.get();
    Sound::Play(whipAs.get(), zone->isBlade ? bladeAc : kickAc);
    const bool wasAlive = mob && mob->isLive();
    // A cut deals the fixed kCutDamage, to which the gem's boost is not added; other zones take
    // the ordinary strike damage.
    zone->Damage(HitDirection(), zone->isBlade ? static_cast<float>(kCutDamage) : StrikeDamage());
    if (isZoneThere(zone)) zone->Blade(HitDirection(0.5f));
    // Checked again because either the damage or the cut may have destroyed the zone.
    const bool isThere = isZoneThere(zone);
    if (wasAlive && isThere && mob->typeMob == TypeMarker::Enemy) {
        if (zone->isSlowMoDead) return Headshot(*zone);
        Haptics::Light();
        SpawnEffect(effectHit0Go, zone.get());
        return EndAttack();
    }
    Sound::Play(whipAs.get(), kickAc);
    Haptics::Light();
    if (isThere) SpawnEffect(effectHit0Go, zone.get());
    EndAttack();
}

void WhipBlade::Blade() {
    AimMarker* zone = targetAimMarker.get();
    // Blade() is also offered as an operation, so it may be called with no zone held or one that
    // cannot be cut.
    if (!zone || !zone->isBlade || zone->unhideAimMarkers.empty()) return;
    Sound::Play(whipAs.get(), bladeAc);
    zone->Blade();
    MobParameter* mob = zone->mobParameter.get();
    if (!mob) return;
    if (mob->typeMob != TypeMarker::Switch) LetGoOfCutZone(*zone, *mob);
    // Read after the cut, so slow motion starts only when the damage below is what kills.
    const bool wasAlive = mob->isLive();
    zone->Damage(HitDirection(), static_cast<float>(kCutDamage));
    if (wasAlive && mob->typeMob == TypeMarker::Enemy && !mob->isLive() && zone->isSlowMoDead && GameLogic::ins) {
        GameLogic::ins->StartSlowMotion();
    }
    AimMarker* part = zone->unhideAimMarkers.front().get();
    if (!part || !part->mobParameter) return;
    targetAimMarker = part;
    if (part->whipCircleGo) part->whipCircleGo->SetActive(true);
    HoldZone(*part);
}

// Undoes on the cut zone what the grip set up. If the severed part belongs to the same mob,
// HoldZone then turns its aim and ragdoll on again.
void WhipBlade::LetGoOfCutZone(AimMarker& zone, MobParameter& mob) {
    mob.isAim = false;
    if (mob.isDrag()) mob.SetDrag(false);
    if (zone.objectRb) zone.objectRb->SetFreezeRotation(false);
    mob.SetRagdoll(false);
    if (zone.whipCircleGo) zone.whipCircleGo->SetActive(false);
}

void WhipBlade::VisitStateFields(FieldVisitor& v) {
    v("isBlade", isBlade);
    v("bladeActiveKof", bladeActiveKof);
}

void WhipBlade::VisitOperations(OperationVisitor& v) {
    Whip::VisitOperations(v);
    v("Blade", this, &WhipBlade::Blade);
}

}  // namespace lf
