#pragma once
#include "engine/core/MathUtil.h"

namespace lf {

// Damage and a push for everything within a radius: hit zones take
// Damage(direction × falloff × power, damage) pushed away from the push
// centre (and up), other bodies the physics explosion force. Colliders are
// gathered around the reach centre, which need not be the push centre: a
// barrel reaches from its body and pushes from its blast point.
//
// A mob's own blast spares what hangs from a balloon and what an enemy
// carries (shields, guns, armour) and pushes enemies less; a barrel's
// spares nobody. Trigger colliders are passed by: they push nothing and
// stand for watchers such as the player's sphere.
class Blast {
public:
    Vec3 reachCentre{0, 0, 0};
    Vec3 pushCentre{0, 0, 0};
    float radius = 0;
    float power = 0;
    float powerKof = 0;  // factor on power for bodies without a hit zone
    float damage = 0;
    bool isSparingCarried = false;  // balloon riders and carried pieces are passed by
    float enemyPowerKof = 1;        // factor on power for the zones of enemies

    void Apply() const;
};

}  // namespace lf
