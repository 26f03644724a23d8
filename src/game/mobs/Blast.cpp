#include "game/mobs/Blast.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"

namespace lf {

namespace {

bool IsCarriedPiece(TypeDO typeDO) {
    return typeDO == TypeDO::Shield || typeDO == TypeDO::Gun || typeDO == TypeDO::Armor;
}

Vec3 ZonePosition(const AimMarker& zone) {
    return zone.objectT ? zone.objectT->position() : zone.transform().position();
}

}  // namespace

void Blast::Apply() const {
    // Held through Refs: a hit may kill a mob whose listeners destroy or move what comes later.
    // Triggers are no bodies to push: the player's own sphere is one, and a
    // blast in the whip's grip must not drop the player off the path.
    std::vector<Ref<Collider>> found;
    for (Collider* c : Physics::OverlapSphere(reachCentre, radius, Physics::kAllLayers, TypeTriggerQuery::Ignore)) {
        found.emplace_back(c);
    }
    for (const auto& ref : found) {
        Collider* collider = ref.get();
        if (!collider) continue;
        AimMarker* zone = collider->GetComponent<AimMarker>();
        if (!zone) {
            Rigidbody* body = collider->attachedRigidbody();
            if (!body) continue;
            body->SetKinematic(false);
            body->AddExplosionForce(power * powerKof, pushCentre, radius, 1);
            continue;
        }
        MobParameter* mob = zone->mobParameter.get();
        if (isSparingCarried && mob && (mob->isBallon || IsCarriedPiece(mob->typeDO))) continue;
        if (zone->objectRb) zone->objectRb->SetKinematic(false);
        const Vec3 position = ZonePosition(*zone);
        const Vec3 away = position + Vec3(0, 5, 0) - pushCentre;
        const Vec3 direction = glm::length(away) > 1e-6f ? glm::normalize(away) : Vec3(0);
        // A blast of radius 0 still hits what it touches but pushes nothing.
        const float falloff = radius > 0 ? (radius - glm::distance(pushCentre, position)) / radius : 0;
        const bool isEnemy = mob && mob->typeMob == TypeMarker::Enemy;
        const float strength = power * (isEnemy ? enemyPowerKof : 1.0f);
        zone->Damage(direction * falloff * strength, damage);
    }
}

}  // namespace lf
