/*
 * Overrides that lead a grip and a hit to the mob: a grip passes the gradient to enemies only,
 * while the hit asks BlastZone for a centre and hands it over with the delay.
 */
#include "game/weapons/WhipExplosion.h"

#include "engine/core/GameObject.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"

namespace lf {

namespace {
constexpr float kBlastDelay = 0.5f;

bool isSameObject(const AimMarker& struck, const Ref<AimMarker>& zone) {
    return zone && zone->gameObject().name == struck.gameObject().name;
}
}  // namespace

AimMarker* WhipExplosion::BlastZone(AimMarker& struck, const MobParameter& mob) {
    const auto& zones = mob.aimMarkers;
    if (!zones.empty() && isSameObject(struck, zones[0])) return nullptr;
    // The size test comes first because a mob may list a single zone.
    if (zones.size() >= 2 && isSameObject(struck, zones[1])) return nullptr;
    return &struck;
}

void WhipExplosion::OnGrip(AimMarker&, MobParameter& mob) {
    if (mob.typeMob == TypeMarker::Enemy) mob.ExplosionActive(explosionGradient);
}

void WhipExplosion::OnHitAfterDamage(AimMarker& zone, MobParameter& mob) {
    mob.Explosion(BlastZone(zone, mob), explosionGradient, kBlastDelay);
}

}  // namespace lf
