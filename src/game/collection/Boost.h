#pragma once
#include "engine/core/FieldVisitor.h"

namespace lf {

// What a selected gem adds to the player's attacks, as fractions:
// `speedAttack` 0.2 plays the whip's strike a fifth faster (so strikes
// follow each other sooner), `attackDamage` 0.25 adds a quarter to a
// strike's damage.
class Boost {
public:
    float speedAttack = 0;
    float attackDamage = 0;

    Boost() = default;
    Boost(float speed, float damage) : speedAttack(speed), attackDamage(damage) {}

    void VisitFields(FieldVisitor& v) {
        v("speedAttack", speedAttack);
        v("attackDamage", attackDamage);
    }
};

}  // namespace lf
