#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

class AimMarker;
class Collider;
class SphereCollider;

// The player's aim zone: a trigger volume that collects the hit zones of the
// mobs the player can see, at most one per mob. Mobs are told apart by the
// names of their objects, which a level makes unique. Nothing takes out a
// zone whose mob died; target selection skips the dead, and the game flow
// empties the list whenever the player moves on.
class Aim : public Component {
public:
    LF_COMPONENT(Aim)

    Ref<SphereCollider> collider;
    std::vector<Ref<AimMarker>> enemys;
    Ref<AimMarker> bufEnemy;  // the zone met by the last trigger entry

    // A listed zone belongs to a mob whose object has the name of `enemy`'s mob.
    bool isFindEnemy(const AimMarker& enemy) const;
    // For projectiles aimed at the player, which never pass through the volume.
    void AddEnemy(AimMarker* enemy);
    void RemoveEnemy(AimMarker* enemy);

    void OnTriggerEnter(Collider& other) override;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf
