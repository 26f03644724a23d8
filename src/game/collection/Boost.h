#pragma once
#include <cmath>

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
        // A boost only adds: below 0 a strike would heal or, at -1, the
        // whip would stop in mid-strike for good.
        if (!IsBoost(speedAttack)) v.Reject("speedAttack", "expected a fraction of 0 or more");
        v("attackDamage", attackDamage);
        if (!IsBoost(attackDamage)) v.Reject("attackDamage", "expected a fraction of 0 or more");
    }

private:
    static bool IsBoost(float value) { return std::isfinite(value) && value >= 0; }
};

}  // namespace lf
