#pragma once
#include "engine/core/FieldVisitor.h"

namespace lf {

// What one kind of enemy does.
struct EnemyParameter {
    bool isMove = false;       // walks to its target
    bool isRocketGun = false;  // carries a gun
    bool isBalloon = false;    // hangs from a balloon

    void VisitFields(FieldVisitor& v) {
        v("isMove", isMove);
        v("isRocketGun", isRocketGun);
        v("isBalloon", isBalloon);
    }
};

}  // namespace lf
