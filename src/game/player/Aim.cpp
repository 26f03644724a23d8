/*
 * Keeps the list of zones the player can aim at. Zones enter through OnTriggerEnter or AddEnemy;
 * both check a tag and then isFindEnemy, which compares mob names, so a second zone of a listed
 * mob is turned away. RemoveEnemy takes zones out again.
 */
#include "game/player/Aim.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"

namespace lf {

namespace {
bool isTargetTag(const GameObject& go) { return go.CompareTag("Enemy") || go.CompareTag("PlayerDead"); }

// The name of the zone's mob object; a zone without a mob has none.
const std::string* MobName(const AimMarker& zone) {
    return zone.mobParameter ? &zone.mobParameter->gameObject().name : nullptr;
}
}  // namespace

bool Aim::isFindEnemy(const AimMarker& enemy) const {
    const std::string* name = MobName(enemy);
    if (!name) return false;
    return std::any_of(enemys.begin(), enemys.end(), [name](const Ref<AimMarker>& listed) {
        const std::string* listedName = listed ? MobName(*listed) : nullptr;
        return listedName && *listedName == *name;
    });
}

void Aim::AddEnemy(AimMarker* enemy) {
    if (!enemy || !enemy->mobParameter) return;
    if (!isTargetTag(enemy->mobParameter->gameObject())) return;
    if (isFindEnemy(*enemy)) return;
    enemys.push_back(enemy);
}

void Aim::RemoveEnemy(AimMarker* enemy) {
    if (!enemy || !isFindEnemy(*enemy)) return;
    // Erased by identity, not by name: given another zone of a listed mob, the list stays as it
    // is.
    std::erase_if(enemys, [enemy](const Ref<AimMarker>& listed) { return listed.get() == enemy; });
}

void Aim::OnTriggerEnter(Collider& other) {
    if (!isTargetTag(other.gameObject())) return;
    // Set before the duplicate check, so it changes even when the zone is not added, and becomes
    // null when the object has no AimMarker.
    bufEnemy = other.gameObject().GetComponent<AimMarker>();
    if (!bufEnemy || isFindEnemy(*bufEnemy)) return;
    enemys.push_back(bufEnemy);
}

void Aim::VisitFields(FieldVisitor& v) {
    v("collider", collider);
    v("enemys", enemys);
    v("bufEnemy", bufEnemy);
}

}  // namespace lf
